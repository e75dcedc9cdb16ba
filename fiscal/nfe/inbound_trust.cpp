#include "fiscal/nfe/inbound_trust.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <fstream>
#include <iterator>
#include <memory>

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

}  // namespace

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
