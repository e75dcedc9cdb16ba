#include "fiscal/nfe/inbound_trust.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/objects.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/text/strict_reader.h"
#include "fiscal/nfe/xmlsec_library.h"

namespace fiscal::nfe {
namespace {

namespace fs = std::filesystem;

const xmlChar* x(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

std::string attribute(xmlNode* node, const char* name) {
  xmlChar* v = xmlGetProp(node, x(name));
  std::string out = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return out;
}

// The element whose Id attribute is `id`, depth first.
xmlNode* element_with_id(xmlNode* node, const std::string& id) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (attribute(n, "Id") == id) return n;
    if (xmlNode* found = element_with_id(n->children, id)) return found;
  }
  return nullptr;
}

constexpr const char* kNotSigned = "O XML não possui a assinatura digital do documento.";
constexpr const char* kBadSignature =
    "A assinatura digital do XML não confere: o documento foi alterado depois de assinado ou a "
    "assinatura é inválida.";

constexpr const char* kUnavailable = "A verificação da assinatura digital não está disponível.";

using DocPtr = std::unique_ptr<xmlDoc, void (*)(xmlDoc*)>;
using KeysPtr = std::unique_ptr<xmlSecKeysMngr, void (*)(xmlSecKeysMngrPtr)>;
using CtxPtr = std::unique_ptr<xmlSecDSigCtx, void (*)(xmlSecDSigCtxPtr)>;

// The document and its signature node, found as signature_problem finds them.
struct SignedDocument {
  DocPtr doc{nullptr, xmlFreeDoc};
  xmlNode* signature = nullptr;
  std::string problem;
};

SignedDocument open_signed(std::string_view xml, const std::string& id) {
  SignedDocument s;
  if (!xmlsec_library_ready()) {
    s.problem = kUnavailable;
    return s;
  }
  s.doc.reset(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR));
  if (!s.doc || !xmlDocGetRootElement(s.doc.get())) {
    s.problem = "O arquivo XML não pôde ser lido.";
    return s;
  }
  xmlNode* root = xmlDocGetRootElement(s.doc.get());
  xmlNode* signed_element = element_with_id(root, id);
  xmlNode* signature = signed_element
                           ? xmlSecFindNode(signed_element->parent ? signed_element->parent : root,
                                            xmlSecNodeSignature, xmlSecDSigNs)
                           : nullptr;
  if (!signature) {
    s.problem = kNotSigned;
    return s;
  }
  xmlNode* reference = xmlSecFindNode(signature, xmlSecNodeReference, xmlSecDSigNs);
  if (!reference || attribute(reference, "URI") != "#" + id) {
    s.problem = kBadSignature;
    return s;
  }
  xmlAttr* id_attr = xmlHasProp(signed_element, x("Id"));
  if (!xmlGetID(s.doc.get(), x(id.c_str()))) xmlAddID(nullptr, s.doc.get(), x(id.c_str()), id_attr);
  s.signature = signature;
  return s;
}

// The digits of the certificate's holder: the CNPJ (or the CPF) of the ICP-Brasil subject
// alternative name, else the digits after the last ":" of the common name.
std::string holder_document(X509* cert) {
  const auto digits = [](std::string v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](unsigned char c) { return !std::isdigit(c); }),
            v.end());
    return v;
  };
  std::string found;
  if (auto* names = static_cast<GENERAL_NAMES*>(
          X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr))) {
    for (int i = 0; i < sk_GENERAL_NAME_num(names) && found.empty(); ++i) {
      const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
      if (name->type != GEN_OTHERNAME) continue;
      char oid[64];
      OBJ_obj2txt(oid, sizeof oid, name->d.otherName->type_id, 1);
      const ASN1_TYPE* value = name->d.otherName->value;
      if (!value || (value->type != V_ASN1_OCTET_STRING && value->type != V_ASN1_PRINTABLESTRING &&
                     value->type != V_ASN1_UTF8STRING && value->type != V_ASN1_IA5STRING))
        continue;
      const ASN1_STRING* text = value->value.asn1_string;
      const std::string v =
          digits(std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(text)),
                             static_cast<std::size_t>(ASN1_STRING_length(text))));
      if (std::string_view(oid) == "2.16.76.1.3.3" && v.size() >= 14) found = v.substr(0, 14);
      // A person's certificate: the birth date, then the CPF.
      if (std::string_view(oid) == "2.16.76.1.3.1" && v.size() >= 19) found = v.substr(8, 11);
    }
    GENERAL_NAMES_free(names);
  }
  if (!found.empty()) return found;
  char cn[512] = {};
  if (X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, cn, sizeof cn) > 0) {
    const std::string name = cn;
    const std::size_t colon = name.rfind(':');
    if (colon != std::string::npos) return digits(name.substr(colon + 1));
  }
  return {};
}

// Verifies the signature; `roots` empty: the certificate is taken as it is. The holder's
// document of the key's certificate is set when it verified.
bool verify_with(SignedDocument& s, const std::vector<fs::path>& roots, long long signed_at,
                 std::string& holder, bool& unavailable) {
  KeysPtr keys(xmlSecKeysMngrCreate(), xmlSecKeysMngrDestroy);
  if (!keys || xmlSecCryptoAppDefaultKeysMngrInit(keys.get()) < 0) {
    unavailable = true;
    return false;
  }
  for (const fs::path& root : roots)
    if (xmlSecCryptoAppKeysMngrCertLoad(keys.get(), root.c_str(), xmlSecKeyDataFormatPem,
                                        xmlSecKeyDataTypeTrusted) < 0)
      xmlSecCryptoAppKeysMngrCertLoad(keys.get(), root.c_str(), xmlSecKeyDataFormatDer,
                                      xmlSecKeyDataTypeTrusted);
  CtxPtr ctx(xmlSecDSigCtxCreate(keys.get()), xmlSecDSigCtxDestroy);
  if (!ctx) {
    unavailable = true;
    return false;
  }
  if (roots.empty()) ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
  ctx->keyInfoReadCtx.certsVerificationTime = static_cast<time_t>(signed_at);
  ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
  if (xmlSecDSigCtxVerify(ctx.get(), s.signature) < 0 || ctx->status != xmlSecDSigStatusSucceeded)
    return false;
  if (ctx->signKey)
    if (xmlSecKeyDataPtr data = xmlSecKeyGetData(ctx->signKey, xmlSecOpenSSLKeyDataX509Id))
      if (X509* cert = xmlSecOpenSSLKeyDataX509GetKeyCert(data)) holder = holder_document(cert);
  return true;
}

std::string digest_of(xmlNode* signature) {
  xmlNode* digest = xmlSecFindNode(signature, x("DigestValue"), xmlSecDSigNs);
  if (!digest) return {};
  xmlChar* v = xmlNodeGetContent(digest);
  std::string out = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  out.erase(std::remove_if(out.begin(), out.end(), [](unsigned char c) { return std::isspace(c); }),
            out.end());
  return out;
}

}  // namespace

std::vector<fs::path> trusted_root_files(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return out;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (it->is_regular_file(ec) &&
        (ext == ".pem" || ext == ".crt" || ext == ".cer" || ext == ".der"))
      out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

SignerVerdict verify_signer(std::string_view xml, const std::string& id,
                            const std::string& issuer_document, const SignerTrust& trust,
                            long long signed_at) {
  SignerVerdict v;
  SignedDocument s = open_signed(xml, id);
  if (!s.problem.empty()) {
    v.problem = s.problem;
    return v;
  }
  v.digest = digest_of(s.signature);
  std::string holder;
  bool unavailable = false;
  // First the document as signed, whoever signed it: an edited one is told apart from one
  // signed by a certificate of no trusted authority.
  if (!verify_with(s, {}, signed_at, holder, unavailable)) {
    v.problem = unavailable ? kUnavailable : kBadSignature;
    return v;
  }
  const std::vector<fs::path> roots = trusted_root_files(trust.roots_folder);
  if (roots.empty()) {
    v.chain_unchecked = true;
    if (!trust.accept_unchecked_chain)
      v.problem = "Os certificados raiz da ICP-Brasil não estão instalados (configuração \"" +
                  std::string(kTrustedRootsSetting) +
                  "\"): a cadeia de certificação da assinatura do XML não pôde ser verificada.";
  } else {
    SignedDocument again = open_signed(xml, id);
    holder.clear();
    if (!verify_with(again, roots, signed_at, holder, unavailable)) {
      v.problem = unavailable ? kUnavailable
                              : "O certificado que assinou o XML não pertence a uma cadeia de "
                                "certificação confiável (ICP-Brasil) ou não era válido na data "
                                "de emissão: o documento não é autêntico.";
      return v;
    }
  }
  if (v.problem.empty() && holder != issuer_document)
    v.problem =
        "O certificado que assinou o XML é de " +
        (holder.empty() ? std::string("outro titular (sem CNPJ ou CPF)") : "CNPJ/CPF " + holder) +
        ", e não do emitente da nota (" + issuer_document + ").";
  return v;
}

std::string key_fields_problem(const std::string& key, const KeyFields& f) {
  if (key.size() != 44) return "A chave de acesso não tem 44 dígitos.";
  const auto zero_filled = [](const std::string& v, std::size_t width) {
    return v.size() >= width ? v : std::string(width - v.size(), '0') + v;
  };
  // yyyy-mm of the emission gives the key's yymm.
  const std::string yymm =
      f.emitted.size() >= 7 ? f.emitted.substr(2, 2) + f.emitted.substr(5, 2) : std::string();
  struct Part {
    const char* what;
    std::size_t at, width;
    std::string value;
  };
  const Part parts[] = {{"a UF (cUF)", 0, 2, zero_filled(f.state_code, 2)},
                        {"o ano e mês de emissão", 2, 4, yymm},
                        {"o CNPJ/CPF do emitente", 6, 14, zero_filled(f.issuer, 14)},
                        {"o modelo", 20, 2, zero_filled(f.model, 2)},
                        {"a série", 22, 3, zero_filled(f.series, 3)},
                        {"o número", 25, 9, zero_filled(f.number, 9)}};
  for (const Part& p : parts)
    if (key.compare(p.at, p.width, p.value) != 0)
      return "A chave de acesso da NF-e (" + key + ") não corresponde ao documento: " + p.what +
             " da nota (" + p.value + ") difere do que a chave informa (" +
             key.substr(p.at, p.width) + ").";
  return {};
}

std::string xml_file_problem(const fs::path& file) {
  std::error_code ec;
  const std::string name = file.filename().string();
  if (!fs::is_regular_file(file, ec))
    return "O arquivo " + name + " não existe ou não é um arquivo.";
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return "O arquivo " + name + " não pode ser lido.";
  if (size == 0) return "O arquivo " + name + " está vazio.";
  if (size > kMaxXmlFileBytes)
    return "O arquivo " + name + " tem " + std::to_string(size / (1024 * 1024)) +
           " MB, acima do limite de " + std::to_string(kMaxXmlFileBytes / (1024 * 1024)) +
           " MB de um documento XML.";
  std::ifstream in(file, std::ios::binary);
  if (!in) return "O arquivo " + name + " não pode ser lido.";
  return {};
}

std::string read_xml_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<std::string> read_outside_xml(const fs::path& file, db::Connection& conn,
                                            std::string& problem) {
  return core::read_import_file(file, core::import_file_limit(&conn), problem);
}

bool access_key_valid(std::string_view key) {
  if (key.size() != 44) return false;
  for (char c : key)
    if (c < '0' || c > '9') return false;
  // Weights 2 to 9 from the right, again and again; a remainder of 0 or 1 gives 0.
  int sum = 0, weight = 2;
  for (int i = 42; i >= 0; --i) {
    sum += (key[i] - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int rest = sum % 11;
  const int digit = rest < 2 ? 0 : 11 - rest;
  return key[43] - '0' == digit;
}

std::string signature_problem(std::string_view xml, const std::string& id) {
  if (!xmlsec_library_ready()) return "A verificação da assinatura digital não está disponível.";
  // No network and no entity expansion, as every other reading of outside XML.
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET),
      xmlFreeDoc);
  if (!doc || !xmlDocGetRootElement(doc.get())) return "O arquivo XML não pôde ser lido.";
  xmlNode* root = xmlDocGetRootElement(doc.get());
  xmlNode* signed_element = element_with_id(root, id);
  if (!signed_element) return kNotSigned;
  xmlNode* signature = xmlSecFindNode(signed_element->parent ? signed_element->parent : root,
                                      xmlSecNodeSignature, xmlSecDSigNs);
  if (!signature) return kNotSigned;
  // The signature must be the document's own: its one reference names the signed element.
  xmlNode* reference = xmlSecFindNode(signature, xmlSecNodeReference, xmlSecDSigNs);
  if (!reference || attribute(reference, "URI") != "#" + id) return kBadSignature;
  xmlAttr* id_attr = xmlHasProp(signed_element, x("Id"));
  if (!xmlGetID(doc.get(), x(id.c_str()))) xmlAddID(nullptr, doc.get(), x(id.c_str()), id_attr);

  std::unique_ptr<xmlSecKeysMngr, void (*)(xmlSecKeysMngrPtr)> keys(xmlSecKeysMngrCreate(),
                                                                    xmlSecKeysMngrDestroy);
  if (!keys || xmlSecCryptoAppDefaultKeysMngrInit(keys.get()) < 0)
    return "A verificação da assinatura digital não está disponível.";
  std::unique_ptr<xmlSecDSigCtx, void (*)(xmlSecDSigCtxPtr)> ctx(xmlSecDSigCtxCreate(keys.get()),
                                                                 xmlSecDSigCtxDestroy);
  if (!ctx) return "A verificação da assinatura digital não está disponível.";
  // The key is the certificate's in the signature; its chain up to the authority is not
  // checked here (no trusted roots are installed), only that the document is as signed.
  ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
  ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
  if (xmlSecDSigCtxVerify(ctx.get(), signature) < 0 || ctx->status != xmlSecDSigStatusSucceeded)
    return kBadSignature;
  return {};
}

}  // namespace fiscal::nfe
