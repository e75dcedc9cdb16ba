#include "fiscal/nfe/xml/nfe_schema_validator.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <regex>

#include "core/interop/mod_api.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/application_context.h"

namespace fiscal::nfe::xml {
namespace {

namespace fs = std::filesystem;

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;

// The package and file of each kind of document.
fs::path schema_file(NfeSchema kind) {
  switch (kind) {
    case NfeSchema::Nfe:
      return "PL_010b/nfe_v4.00.xsd";
    case NfeSchema::NfeProc:
      return "PL_010b/procNFe_v4.00.xsd";
    case NfeSchema::EnviNfe:
      return "PL_010b/enviNFe_v4.00.xsd";
    case NfeSchema::ConsReciNfe:
      return "PL_010b/consReciNFe_v4.00.xsd";
    case NfeSchema::ConsSitNfe:
      return "PL_010b/consSitNFe_v4.00.xsd";
    case NfeSchema::ConsStatServ:
      return "PL_010b/consStatServ_v4.00.xsd";
    case NfeSchema::EnvEvento:
      return "PL_009_V4/envEvento_v1.00.xsd";
    case NfeSchema::EnvEventoCanc:
      return "PL_009_V4/envEventoCancNFe_v1.00.xsd";
    case NfeSchema::EnvCCe:
      return "PL_009_V4/envCCe_v1.00.xsd";
    case NfeSchema::ProcEventoNfe:
      return "PL_009_V4/procEventoNFe_v1.00.xsd";
  }
  return {};
}

// Parsed schemas by file, for the life of the process (a schema is read once; the validation
// contexts made from it are per call, so several threads may validate at once).
struct SchemaCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<xmlSchema>> schemas;
};

void ignore_errors(void*, const xmlError*) {}

std::shared_ptr<xmlSchema> load_schema(const fs::path& file, std::string& error) {
  SchemaCache& cache = Application().State<SchemaCache>();
  std::lock_guard lock(cache.mutex);
  const std::string key = file.lexically_normal().string();
  if (auto it = cache.schemas.find(key); it != cache.schemas.end()) return it->second;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    error = "O esquema da NF-e não foi encontrado: " + file.string();
    return nullptr;
  }
  xmlSchemaParserCtxt* parser = xmlSchemaNewParserCtxt(file.c_str());
  xmlSchemaSetParserStructuredErrors(
      parser, reinterpret_cast<xmlStructuredErrorFunc>(ignore_errors), nullptr);
  xmlSchema* schema = xmlSchemaParse(parser);
  xmlSchemaFreeParserCtxt(parser);
  if (!schema) {
    error = "O esquema da NF-e não pôde ser lido: " + file.string();
    return nullptr;
  }
  std::shared_ptr<xmlSchema> held(schema, xmlSchemaFree);
  cache.schemas.emplace(key, held);
  return held;
}

std::string text_of(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

// "NFe/infNFe/det[2]/prod/NCM": local names from the root, with the position among equally
// named siblings when there are several.
std::string tag_path(const xmlNode* node) {
  std::string path;
  for (const xmlNode* n = node; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
    std::string step = text_of(n->name);
    int before = 0, same = 0;
    if (n->parent)
      for (const xmlNode* s = n->parent->children; s; s = s->next) {
        if (s->type != XML_ELEMENT_NODE || !xmlStrEqual(s->name, n->name)) continue;
        ++same;
        if (s == n) before = same;
      }
    if (same > 1) step += "[" + std::to_string(before) + "]";
    path = path.empty() ? step : step + "/" + path;
  }
  return path;
}

// "{http://www.portalfiscal.inf.br/nfe}CNPJ" -> "CNPJ"; lists are joined with ", ".
std::string local_names(std::string s) {
  static const std::regex ns(R"(\{[^}]*\})");
  s = std::regex_replace(s, ns, "");
  return s;
}

std::string trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '.')) s.pop_back();
  return s;
}

// libxml2's text in Portuguese, naming the field.
std::string portuguese(const std::string& field, const std::string& path,
                       const std::string& detail) {
  const std::string where = path.empty() ? field : path;
  const std::string at = "Campo " + where + ": ";
  std::smatch m;
  static const std::regex value_re(R"(The value '([^']*)')");
  static const std::regex facet_re(R"(\[facet '([A-Za-z]+)'\])");
  static const std::regex expected_re(R"(Expected is (?:one of )?\( ?(.*?) ?\))");
  static const std::regex attr_re(R"(attribute '([^']*)')");
  static const std::regex not_valid_re(R"('([^']*)' is not a valid value)");
  const std::string value = std::regex_search(detail, m, value_re)       ? m[1].str()
                            : std::regex_search(detail, m, not_valid_re) ? m[1].str()
                                                                         : std::string();
  const std::string expected =
      std::regex_search(detail, m, expected_re) ? local_names(m[1].str()) : std::string();
  if (std::regex_search(detail, m, facet_re)) {
    const std::string facet = m[1].str();
    const std::string shown = "o valor \"" + value + "\"";
    if (facet == "pattern") return at + shown + " não está no formato exigido.";
    if (facet == "enumeration") return at + shown + " não é um dos códigos aceitos.";
    if (facet == "maxLength" || facet == "length" || facet == "minLength")
      return at + shown + " tem um tamanho que o leiaute não aceita.";
    if (facet == "totalDigits" || facet == "fractionDigits")
      return at + shown + " tem dígitos demais.";
    if (facet == "minInclusive" || facet == "maxInclusive" || facet == "minExclusive" ||
        facet == "maxExclusive")
      return at + shown + " está fora da faixa aceita.";
    return at + shown + " não é aceito pelo leiaute.";
  }
  if (detail.find("Missing child element") != std::string::npos)
    return expected.find(", ") == std::string::npos
               ? at + "falta o campo obrigatório " + expected + "."
               : at + "falta um campo obrigatório; era esperado um destes: " + expected + ".";
  if (detail.find("This element is not expected") != std::string::npos)
    return at + "campo fora de lugar ou não permitido aqui" +
           (expected.empty() ? std::string(".") : "; era esperado: " + expected + ".");
  if (detail.find("Character content other than whitespace is not allowed") != std::string::npos)
    return at + "o campo não pode conter texto.";
  if (std::regex_search(detail, m, attr_re)) {
    const std::string attribute = m[1].str();
    if (detail.find("is required but missing") != std::string::npos)
      return at + "falta o atributo " + attribute + ".";
    if (detail.find("is not allowed") != std::string::npos)
      return at + "o atributo " + attribute + " não é permitido.";
    return at + "o atributo " + attribute + " tem o valor \"" + value + "\", que não é aceito.";
  }
  if (detail.find("is not a valid value") != std::string::npos)
    return at + "o valor \"" + value + "\" não é válido.";
  if (detail.find("No matching global declaration") != std::string::npos)
    return at + "o documento não é do tipo esperado por este esquema.";
  return at + "valor não aceito pelo leiaute (" + trim(local_names(detail)) + ").";
}

struct Collector {
  ValidationResult* result;
};

void collect(void* data, const xmlError* e) {
  auto* out = static_cast<Collector*>(data)->result;
  SchemaError error;
  const auto* node = static_cast<const xmlNode*>(e->node);
  if (node && node->type == XML_ELEMENT_NODE) {
    error.path = tag_path(node);
    error.field = text_of(node->name);
  }
  error.detail = trim(e->message ? e->message : "");
  error.line = e->line;
  error.message = portuguese(error.field, error.path, error.detail);
  // One line per field: a value that breaks two facets (length and pattern) is one mistake.
  for (const SchemaError& seen : out->errors)
    if (!error.path.empty() && seen.path == error.path) return;
  out->errors.push_back(std::move(error));
}

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc parse(std::string_view xml, ValidationResult& result) {
  xmlDoc* doc =
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "nfe.xml", "UTF-8", kParseOptions);
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    SchemaError error;
    error.detail = trim(e && e->message ? e->message : "");
    error.line = e ? e->line : 0;
    error.message = "O XML da NF-e está mal formado (linha " + std::to_string(error.line) +
                    "): " + error.detail;
    result.errors.push_back(std::move(error));
  }
  return Doc(doc);
}

ValidationResult validate_doc(xmlDoc* doc, NfeSchema kind, const fs::path& folder) {
  ValidationResult result;
  std::string problem;
  const fs::path base = folder.empty() ? schema_folder() : folder;
  std::shared_ptr<xmlSchema> schema = load_schema(base / schema_file(kind), problem);
  if (!schema) {
    result.errors.push_back(SchemaError{"", "", problem, problem, 0});
    return result;
  }
  xmlSchemaValidCtxt* ctx = xmlSchemaNewValidCtxt(schema.get());
  Collector collector{&result};
  xmlSchemaSetValidStructuredErrors(ctx, reinterpret_cast<xmlStructuredErrorFunc>(collect),
                                    &collector);
  const int rc = xmlSchemaValidateDoc(ctx, doc);
  xmlSchemaFreeValidCtxt(ctx);
  if (rc != 0 && result.errors.empty())
    result.errors.push_back(SchemaError{"", "", "O XML da NF-e não pôde ser validado.",
                                        "validation failed without an error", 0});
  return result;
}

constexpr const char* kDsig = "http://www.w3.org/2000/09/xmldsig#";

// A Signature of the schema's shape, for the check of a document not yet signed.
void append_placeholder_signature(xmlDoc* doc) {
  xmlNode* root = xmlDocGetRootElement(doc);
  if (!root) return;
  std::string id = "NFe";
  for (xmlNode* c = root->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST "infNFe")) {
      xmlChar* v = xmlGetProp(c, BAD_CAST "Id");
      if (v) id = text_of(v);
      xmlFree(v);
    }
  xmlNode* sig = xmlNewNode(nullptr, BAD_CAST "Signature");
  xmlNs* ns = xmlNewNs(sig, BAD_CAST kDsig, nullptr);
  xmlSetNs(sig, ns);
  xmlAddChild(root, sig);
  const auto child = [&](xmlNode* parent, const char* name, const char* content = nullptr) {
    return xmlNewChild(parent, ns, BAD_CAST name, content ? BAD_CAST content : nullptr);
  };
  xmlNode* info = child(sig, "SignedInfo");
  xmlSetProp(child(info, "CanonicalizationMethod"), BAD_CAST "Algorithm",
             BAD_CAST "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  xmlSetProp(child(info, "SignatureMethod"), BAD_CAST "Algorithm",
             BAD_CAST "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
  xmlNode* ref = child(info, "Reference");
  xmlSetProp(ref, BAD_CAST "URI", BAD_CAST("#" + id).c_str());
  xmlNode* transforms = child(ref, "Transforms");
  xmlSetProp(child(transforms, "Transform"), BAD_CAST "Algorithm",
             BAD_CAST "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
  xmlSetProp(child(transforms, "Transform"), BAD_CAST "Algorithm",
             BAD_CAST "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  xmlSetProp(child(ref, "DigestMethod"), BAD_CAST "Algorithm",
             BAD_CAST "http://www.w3.org/2000/09/xmldsig#sha1");
  child(ref, "DigestValue", "AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
  child(sig, "SignatureValue", "AAAA");
  child(child(child(sig, "KeyInfo"), "X509Data"), "X509Certificate", "AAAA");
}

}  // namespace

std::string ValidationResult::text(std::size_t limit) const {
  std::string out;
  for (std::size_t i = 0; i < errors.size() && i < limit; ++i) {
    if (!out.empty()) out += "\n";
    out += errors[i].message;
  }
  if (errors.size() > limit)
    out += "\n... e mais " + std::to_string(errors.size() - limit) + " erro(s).";
  return out;
}

fs::path schema_folder() {
  std::error_code ec;
  try {
    const std::string set = Marn_Generic::GetSetting("NFE_XSD_PATH");
    if (!set.empty() && fs::is_directory(fs::path(set) / "PL_010b", ec)) return set;
  } catch (...) {
    // No session (a helper program without a database): the installed copy decides.
  }
  const fs::path program = mod_API::program_folder();
  for (const fs::path& candidate : {program.parent_path() / "NFeSchemas", program / "NFeSchemas",
                                    program.parent_path() / "share" / "voqmarn" / "NFeSchemas"})
    if (fs::is_directory(candidate / "PL_010b", ec)) return candidate;
#ifdef VOQ_NFE_XSD_SOURCE_DIR
  return VOQ_NFE_XSD_SOURCE_DIR;
#else
  return program.parent_path() / "NFeSchemas";
#endif
}

ValidationResult validate(std::string_view xml, NfeSchema kind, const fs::path& folder) {
  ValidationResult result;
  Doc doc = parse(xml, result);
  if (!doc) return result;
  return validate_doc(doc.get(), kind, folder);
}

ValidationResult validate_nfe(std::string_view signed_xml, const fs::path& folder) {
  ValidationResult result;
  Doc doc = parse(signed_xml, result);
  if (!doc) return result;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  const bool proc = root && xmlStrEqual(root->name, BAD_CAST "nfeProc");
  return validate_doc(doc.get(), proc ? NfeSchema::NfeProc : NfeSchema::Nfe, folder);
}

ValidationResult validate_unsigned(std::string_view unsigned_xml, const fs::path& folder) {
  ValidationResult result;
  Doc doc = parse(unsigned_xml, result);
  if (!doc) return result;
  bool has_signature = false;
  if (xmlNode* root = xmlDocGetRootElement(doc.get()))
    for (xmlNode* c = root->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST "Signature"))
        has_signature = true;
  if (!has_signature) append_placeholder_signature(doc.get());
  return validate_doc(doc.get(), NfeSchema::Nfe, folder);
}

}  // namespace fiscal::nfe::xml
