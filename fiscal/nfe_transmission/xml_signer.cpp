#include "fiscal/nfe_transmission/xml_signer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <memory>
#include <stdexcept>

#include "fiscal/nfe/xmlsec_library.h"

namespace fiscal::nfe_transmission {
namespace {

constexpr const char* kDsigNs = "http://www.w3.org/2000/09/xmldsig#";

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// xmlsec and its crypto engine are set up once for the process, the first time a signature
// is made or checked; they stay for the life of the program.
void init_xmlsec() {
  if (!fiscal::nfe::xmlsec_library_ready())
    throw std::runtime_error("A biblioteca de assinatura XML (xmlsec) não pôde ser iniciada.");
}

DocPtr parse(const std::string& xml) {
  DocPtr doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "nfe.xml", "UTF-8",
                           XML_PARSE_NONET | XML_PARSE_NOBLANKS));
  if (!doc) throw std::runtime_error("O XML a assinar não é um documento XML válido.");
  return doc;
}

xmlNode* find_element(xmlNode* node, const char* name) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrcmp(n->name, BAD_CAST name) == 0) return n;
    if (xmlNode* inner = find_element(n->children, name)) return inner;
  }
  return nullptr;
}

// The template's line breaks go before signing: the layout wants none inside the signature.
void drop_blank_text(xmlNode* node) {
  for (xmlNode* n = node->children; n;) {
    xmlNode* next = n->next;
    if (n->type == XML_TEXT_NODE && xmlIsBlankNode(n)) {
      xmlUnlinkNode(n);
      xmlFreeNode(n);
    } else if (n->type == XML_ELEMENT_NODE) {
      drop_blank_text(n);
    }
    n = next;
  }
}

std::string serialize(xmlDoc* doc) {
  xmlBuffer* buffer = xmlBufferCreate();
  xmlSaveCtxt* save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL);
  xmlSaveDoc(save, doc);
  xmlSaveClose(save);
  std::string out(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

std::string sign_enveloped(const std::string& xml, const std::string& element,
                           const A1Certificate& cert) {
  init_xmlsec();
  DocPtr doc = parse(xml);
  xmlNode* target = find_element(xmlDocGetRootElement(doc.get()), element.c_str());
  if (!target || !target->parent || target->parent->type != XML_ELEMENT_NODE)
    throw std::runtime_error("O XML a assinar não contém o grupo " + element + ".");
  xmlAttr* id = xmlHasProp(target, BAD_CAST "Id");
  xmlChar* id_value = id ? xmlNodeListGetString(doc.get(), id->children, 1) : nullptr;
  if (!id_value) throw std::runtime_error("O grupo " + element + " não tem o atributo Id.");
  const std::string reference = std::string("#") + reinterpret_cast<char*>(id_value);
  xmlAddID(nullptr, doc.get(), id_value, id);
  xmlFree(id_value);

  xmlNode* signature = xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId,
                                                 xmlSecTransformRsaSha1Id, nullptr);
  xmlAddChild(target->parent, signature);
  xmlNode* ref = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha1Id, nullptr,
                                                 BAD_CAST reference.c_str(), nullptr);
  xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
  xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);
  drop_blank_text(signature);

  xmlSecDSigCtx* ctx = xmlSecDSigCtxCreate(nullptr);
  ctx->signKey = xmlSecCryptoAppKeyLoadMemory(
      cert.pkcs12().data(), static_cast<xmlSecSize>(cert.pkcs12().size()),
      xmlSecKeyDataFormatPkcs12, cert.password().c_str(), nullptr, nullptr);
  const bool signed_ok = ctx->signKey && xmlSecDSigCtxSign(ctx, signature) >= 0;
  xmlSecDSigCtxDestroy(ctx);
  if (!signed_ok)
    throw std::runtime_error("Não foi possível assinar o XML com o certificado digital A1.");

  // Only the signer's certificate goes in KeyInfo (the file may carry its chain too).
  xmlNs* ns = xmlSearchNsByHref(doc.get(), signature, BAD_CAST kDsigNs);
  xmlNode* key_info = xmlNewChild(signature, ns, BAD_CAST "KeyInfo", nullptr);
  xmlNode* data = xmlNewChild(key_info, ns, BAD_CAST "X509Data", nullptr);
  xmlNewTextChild(data, ns, BAD_CAST "X509Certificate", BAD_CAST cert.certificate_base64().c_str());
  return serialize(doc.get());
}

std::string digest_value(const std::string& signed_xml) {
  const std::string open = "<DigestValue>";
  const std::size_t from = signed_xml.find(open);
  if (from == std::string::npos) return {};
  const std::size_t to = signed_xml.find("</DigestValue>", from);
  if (to == std::string::npos) return {};
  return signed_xml.substr(from + open.size(), to - from - open.size());
}

std::string insert_before_signature(const std::string& signed_xml, const std::string& fragment) {
  // The signature is the last child of the document element and the only one in it.
  std::size_t at = signed_xml.find("<Signature");
  while (at != std::string::npos && signed_xml[at + 10] != ' ' && signed_xml[at + 10] != '>')
    at = signed_xml.find("<Signature", at + 1);
  if (at == std::string::npos) throw std::runtime_error("O XML não está assinado.");
  return signed_xml.substr(0, at) + fragment + signed_xml.substr(at);
}

}  // namespace fiscal::nfe_transmission
