// The envelopes the sender checks besides the bare NFe: the authorised nfeProc and the
// cancellation and correction-letter events, each against its own package's schema; a
// document of the wrong kind or a broken text is refused with a Portuguese line.
#include "fiscal/nfe/xml/nfe_schema_validator.h"

#include <gtest/gtest.h>

#include "fiscal/nfe/xml/nfe_document_xml.h"

namespace fiscal::nfe::test {
namespace {

namespace xml = fiscal::nfe::xml;

const std::filesystem::path kSchemas = VOQ_NFE_XSD_SOURCE_DIR;
constexpr const char* kKey = "35190511222333000181550010000001231440056699";

std::string signature(const std::string& id) {
  return "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
         "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
         "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
         "<Reference URI=\"#" +
         id +
         "\"><Transforms>"
         "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
         "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
         "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
         "<DigestValue>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference></SignedInfo>"
         "<SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data><X509Certificate>AAAA"
         "</X509Certificate></X509Data></KeyInfo></Signature>";
}

// An NF-e of one item, signed with the placeholder signature.
std::string signed_nfe() {
  xml::NfeModel m;
  m.ide.state_code = "35";
  m.ide.random_code = "44005669";
  m.ide.nature = "VENDA";
  m.ide.series = "1";
  m.ide.number = "123";
  m.ide.issued_at = "2019-05-10T09:00:00-03:00";
  m.ide.city_code = "3550308";
  m.issuer = {"11222333000181",
              "",
              "EMPRESA",
              "",
              {"Rua A", "1", "", "Centro", "3550308", "São Paulo", "SP", "01001000"},
              "110042490114"};
  m.recipient.cnpj = "04252011000110";
  m.recipient.address = m.issuer.address;
  m.recipient.ie_indicator = 9;
  xml::Item it;
  it.code = "P1";
  it.description = "Produto";
  it.ncm = "61091000";
  it.cfop = "5102";
  it.unit = "UN";
  it.quantity = "1";
  it.unit_price = "10";
  it.total = "10";
  it.icms.cst = "41";
  m.items.push_back(it);
  m.totals.products = m.totals.total = "10";
  std::string text = xml::build_nfe_xml(m).xml;
  text.insert(text.rfind("</NFe>"), signature("NFe" + xml::build_nfe_xml(m).access_key));
  return text;
}

std::string nfe_proc(const std::string& status) {
  std::string nfe = signed_nfe();
  nfe.replace(0, nfe.find('>') + 1, "<NFe>");
  return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + nfe +
         "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL</verAplic>"
         "<chNFe>" +
         std::string(kKey) +
         "</chNFe>"
         "<dhRecbto>2019-05-10T09:01:00-03:00</dhRecbto><nProt>135190000000001</nProt>"
         "<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>" +
         status +
         "</cStat>"
         "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

std::string event(const std::string& type, const std::string& detail) {
  const std::string id = "ID" + type + kKey + "01";
  return "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1"
         "</idLote><evento versao=\"1.00\"><infEvento Id=\"" +
         id +
         "\"><cOrgao>35</cOrgao>"
         "<tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" +
         kKey +
         "</chNFe>"
         "<dhEvento>2019-05-10T10:00:00-03:00</dhEvento><tpEvento>" +
         type +
         "</tpEvento>"
         "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">" +
         detail + "</detEvento></infEvento>" + signature(id) + "</evento></envEvento>";
}

constexpr const char* kCancel =
    "<descEvento>Cancelamento</descEvento><nProt>135190000000001</nProt>"
    "<xJust>Pedido cancelado pelo cliente</xJust>";
constexpr const char* kCorrection =
    "<descEvento>Carta de Correcao</descEvento><xCorrecao>Corrige o peso bruto para 12 kg"
    "</xCorrecao><xCondUso>A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do "
    "Convenio S/N, de 15 de dezembro de 1970 e pode ser utilizada para regularizacao de erro "
    "ocorrido na emissao de documento fiscal, desde que o erro nao esteja relacionado com: I - as "
    "variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, diferenca "
    "de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais "
    "que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida."
    "</xCondUso>";

TEST(NfeSchemaValidator, EachEnvelopeAgainstItsOwnSchema) {
  struct Case {
    const char* name;
    std::string text;
    xml::NfeSchema kind;
    bool valid;
    const char* message;  // a part of the first message when refused
  };
  const Case cases[] = {
      {"signed NFe", signed_nfe(), xml::NfeSchema::Nfe, true, ""},
      {"unsigned NFe as signed", signed_nfe().substr(0, signed_nfe().find("<Signature")) + "</NFe>",
       xml::NfeSchema::Nfe, false,
       "Campo NFe: falta um campo obrigatório; era esperado um destes: infNFeSupl, Signature."},
      {"authorised", nfe_proc("100"), xml::NfeSchema::NfeProc, true, ""},
      {"authorised, bad status", nfe_proc("1A"), xml::NfeSchema::NfeProc, false,
       "Campo nfeProc/protNFe/infProt/cStat"},
      {"cancellation", event("110111", kCancel), xml::NfeSchema::EnvEventoCanc, true, ""},
      {"cancellation, short reason",
       event("110111",
             "<descEvento>Cancelamento</descEvento><nProt>135190000000001</nProt>"
             "<xJust>curta</xJust>"),
       xml::NfeSchema::EnvEventoCanc, false, "xJust"},
      {"correction letter", event("110110", kCorrection), xml::NfeSchema::EnvCCe, true, ""},
      {"NFe given as an event", signed_nfe(), xml::NfeSchema::EnvEventoCanc, false,
       "não é do tipo esperado"},
      {"broken text", "<NFe><infNFe>", xml::NfeSchema::Nfe, false, "mal formado"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const xml::ValidationResult r = xml::validate(c.text, c.kind, kSchemas);
    EXPECT_EQ(r.valid(), c.valid) << r.text();
    if (!c.valid) EXPECT_NE(r.text().find(c.message), std::string::npos) << r.text();
  }
  // validate_nfe tells an authorised envelope from a bare NFe by its root.
  EXPECT_TRUE(xml::validate_nfe(nfe_proc("100"), kSchemas).valid());
  EXPECT_TRUE(xml::validate_nfe(signed_nfe(), kSchemas).valid());
}

TEST(NfeSchemaValidator, AMissingPackageIsSaidSo) {
  const xml::ValidationResult r =
      xml::validate(signed_nfe(), xml::NfeSchema::Nfe, "/nonexistent/schemas");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].message.rfind("O esquema da NF-e não foi encontrado", 0), 0u);
}

}  // namespace
}  // namespace fiscal::nfe::test
