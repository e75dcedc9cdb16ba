// The NF-e and NFC-e XML of stored documents: each kind an office issues is valid against the
// repository's copy of the published schemas, carries the document's own totals and tells a
// return from a sale; a wrong field comes back in Portuguese naming the field; the access key
// and the amounts are written exactly.
#include "fiscal/nfe/xml/nfe_document_xml.h"

#include <gtest/gtest.h>

#include "core/data/marn_generic_transaction.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/nfe/tests/nfe_document_fixture.h"
#include "fiscal/nfe/transmitter_files.h"
#include "fiscal/nfe/xml/nfe_instant.h"
#include "fiscal/nfe/xml/nfe_schema_validator.h"
#include "platform/ui_test/test_host.h"

namespace fiscal::nfe::test {
namespace {

namespace xml = fiscal::nfe::xml;

const std::filesystem::path kSchemas = VOQ_NFE_XSD_SOURCE_DIR;

class NfeDocumentXmlTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    docs.registers();
  }
  // The document built and checked against the schema; the test fails with the messages.
  XmlDocument built(const std::string& key, xml::NfeXmlResult* out = nullptr) {
    xml::NfeXmlResult r = xml::build_document_nfe(conn(), key);
    EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
    const xml::ValidationResult v = xml::validate_unsigned(r.xml, kSchemas);
    EXPECT_TRUE(v.valid()) << v.text(20) << "\n" << r.xml;
    if (out) *out = r;
    return XmlDocument::parse(r.xml);
  }
  std::string column(const std::string& key, const std::string& col) {
    db::Recordset rs = conn().open(
        "SELECT " + col + "::numeric(19,2)::text FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
        {db::Value(key)});
    return rs.Fields(0).Value().text_or_empty();
  }

  NfeDocumentFixture docs;
  ui_test::TestHost host;
};

struct Kind {
  const char* name;
  void (NfeDocumentFixture::*make)(const std::string&);
  const char* model;
  const char* icms_group;  // the item's ICMS group
  const char* extra_tag;   // a tag the kind must carry
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class NfeDocumentKinds : public NfeDocumentXmlTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(NfeDocumentKinds, IsValidAndCarriesTheDocumentsTotals) {
  const Kind& k = GetParam();
  (docs.*k.make)("D");
  xml::NfeXmlResult r;
  const XmlDocument doc = built("D", &r);
  EXPECT_EQ(r.model, k.model);
  EXPECT_EQ(doc.value_or_empty("mod"), k.model);
  EXPECT_EQ(doc.value_or_empty("tpAmb"), "2");  // homologation unless the branch says otherwise
  EXPECT_EQ(doc.value_or_empty("finNFe"), "1");
  EXPECT_TRUE(doc.find_any(k.icms_group)) << k.icms_group;
  EXPECT_TRUE(doc.find_any(k.extra_tag)) << k.extra_tag;
  for (const auto& [tag, col] : {std::pair{"vNF", "fiou_valu"},
                                 {"vProd", "fiou_prod_valu"},
                                 {"vICMS", "fiou_tax1_valu"},
                                 {"vBC", "fiou_tax1_basi_valo"},
                                 {"vST", "fiou_tax4_valu"},
                                 {"vFrete", "fiou_tran_valu"},
                                 {"vDesc", "fiou_disc_valu"},
                                 {"vIPI", "fiou_tax2_valu"}}) {
    const std::optional<std::size_t> totals = doc.find("ICMSTot");
    ASSERT_TRUE(totals);
    const std::string stored = column("D", col);
    EXPECT_EQ(doc.value_or_empty(tag, *totals), stored.empty() ? "0.00" : stored) << tag;
  }
  // The key: the issuing state (35, SP), the month, the branch's CNPJ, the model and number.
  EXPECT_EQ(r.access_key.size(), 44u);
  EXPECT_EQ(r.access_key.substr(0, 20), "35190511222333000181");
  EXPECT_EQ(r.access_key.substr(20, 2), k.model);
  EXPECT_EQ(r.access_key.substr(25, 9), "000000123");
  EXPECT_EQ(doc.attribute(*doc.find_any("infNFe"), "Id"), "NFe" + r.access_key);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NfeDocumentKinds,
    ::testing::Values(
        Kind{"InterstateSt", &NfeDocumentFixture::interstate_st_sale, "55", "ICMS10", "IPITrib"},
        Kind{"ConsumerDifal", &NfeDocumentFixture::consumer_difal_sale, "55", "ICMS00",
             "ICMSUFDest"},
        Kind{"ConsumerNfce", &NfeDocumentFixture::consumer_nfce, "65", "ICMS00", "detPag"},
        Kind{"Simples", &NfeDocumentFixture::simples_sale, "55", "ICMSSN101", "CSOSN"},
        Kind{"FreightDiscount", &NfeDocumentFixture::freight_discount_sale, "55", "ICMS00",
             "transporta"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the program's own recalculation writes back on a saved document (items, taxes,
// totals), the XML carries it and still passes.
TEST_P(NfeDocumentKinds, StaysValidAfterTheProgramRecalculatesIt) {
  (docs.*GetParam().make)("D");
  // The sale calculates its ICMS, PIS and COFINS at the rates of the registers.
  conn().execute_script(
      "UPDATE Moviment_Type SET moty_calc_icms = 1, moty_calc_pis = 1, moty_calc_cofins = 1;"
      "UPDATE Product SET prod_defa_tax1 = 18, prod_aliquota_pis = 1.65,"
      " prod_aliquota_cofins = 7.6;"
      "INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_ncm,"
      " alqit_aliquota, alqit_aliquota_fecp) VALUES ('SP', 'SP', '', 18, 0), ('SP', 'RJ', '',"
      " 12, 0), ('SP', 'MG', '', 12, 0);");
  fiscal::Cls_NotaFiscal model;
  ASSERT_TRUE(model.Recalcular("D", false, false, nullptr, false, false, false));
  const XmlDocument doc = built("D");
  const std::optional<std::size_t> totals = doc.find("ICMSTot");
  ASSERT_TRUE(totals);
  EXPECT_EQ(doc.value_or_empty("vNF", *totals), column("D", "fiou_valu"));
  EXPECT_EQ(doc.value_or_empty("vICMS", *totals), column("D", "fiou_tax1_valu"));
  EXPECT_EQ(doc.value_or_empty("vPIS", *totals), column("D", "fiou_pis_valor"));
  EXPECT_NE(column("D", "fiou_pis_valor"), "0.00");  // the calculation did write taxes
}

// The counter's consumer is named on the NFC-e only when the operator gave a CPF, and never with
// the default consumer's register address.
TEST_F(NfeDocumentXmlTest, AnNfceNamesTheConsumerOnlyWhenACpfWasGiven) {
  docs.consumer_nfce("D");
  for (const auto& [cpf, named] :
       {std::pair{"", false}, std::pair{"00000000000", false}, std::pair{"52998224725", true}}) {
    SCOPED_TRACE(cpf);
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_cust_docu_01 = $1, fiou_cust_desc = 'JOSE DA SILVA'"
        " WHERE fiou_pkey = 'D'",
        {db::Value(cpf)});
    const XmlDocument doc = built("D");
    EXPECT_EQ(doc.find_any("dest").has_value(), named);
    if (named) {
      EXPECT_EQ(doc.value_or_empty("CPF"), cpf);
      EXPECT_FALSE(doc.find_any("enderDest"));
    }
  }
}

// The series is the number the series register gives ("Número da Série"); a series without a
// numeric one goes by its code.
TEST_F(NfeDocumentXmlTest, TheSeriesIsTheRegistersNumberElseItsCode) {
  docs.consumer_nfce("D");
  for (const auto& [number, series] :
       {std::pair{"1", "1"}, std::pair{" 002 ", "2"}, std::pair{"CI", "65"}, std::pair{"", "65"}}) {
    SCOPED_TRACE(number);
    conn().execute("UPDATE Fiscal_Series SET seri_serie = $1 WHERE seri_pkey = '65'",
                   {db::Value(number)});
    xml::NfeXmlResult r;
    const XmlDocument doc = built("D", &r);
    EXPECT_EQ(doc.value_or_empty("serie"), series);
    EXPECT_EQ(r.access_key.substr(22, 3),
              std::string(3 - std::string(series).size(), '0') + series);
    EXPECT_EQ(xml::series_of_access_key(r.access_key), series);
  }
  EXPECT_EQ(xml::series_of_access_key("123"), "");
}

TEST_F(NfeDocumentXmlTest, AReturnRefersToTheSaleAndIsToldFromIt) {
  docs.freight_discount_sale("SALE");
  xml::NfeXmlResult sale;
  built("SALE", &sale);
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso = $2 WHERE fiou_pkey = $1",
                 {db::Value("SALE"), db::Value(sale.access_key)});
  docs.goods_return("RET", "SALE");
  xml::NfeXmlResult ret;
  const XmlDocument doc = built("RET", &ret);
  EXPECT_EQ(doc.value_or_empty("finNFe"), "4");
  EXPECT_EQ(doc.value_or_empty("refNFe"), sale.access_key);
  EXPECT_EQ(doc.value_or_empty("CFOP"), "5202");
  EXPECT_EQ(doc.value_or_empty("pDevol"), "100.00");
  EXPECT_EQ(doc.value_or_empty("tPag"), "90");  // a return carries no payment
  EXPECT_NE(ret.access_key, sale.access_key);

  // Without the sale's key the return cannot be sent, and the user is told why.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso = NULL WHERE fiou_pkey = 'SALE'");
  const xml::NfeXmlResult orphan = xml::build_document_nfe(conn(), "RET");
  ASSERT_EQ(orphan.problems.size(), 1u);
  EXPECT_NE(orphan.problems[0].find("devolução"), std::string::npos);
}

// Insurance kept on the header only is spread over the items by their value, to the cent; an
// item without a stored total takes quantity times price.
TEST_F(NfeDocumentXmlTest, InsuranceIsSpreadOverTheItemsAndTotalsComeFromQuantityAndPrice) {
  docs.freight_discount_sale("D");
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_insu_valu = 10, fiou_valu = 1040");
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_total = NULL WHERE fiot_pkey = 'D-2'");
  conn().execute("UPDATE Account_ToReceive SET tore_valu = 520");
  const XmlDocument doc = built("D");
  const std::size_t second = *doc.find_any("det", *doc.find_any("det") + 1);
  EXPECT_EQ(doc.value_or_empty("vSeg"), "4.55");  // 10 x 500 / 1,100
  EXPECT_EQ(doc.value_or_empty("vSeg", second), "5.45");
  EXPECT_EQ(doc.value_or_empty("vProd", second), "600.00");
  EXPECT_EQ(doc.value_or_empty("vSeg", *doc.find("ICMSTot")), "10.00");
  EXPECT_EQ(doc.value_or_empty("vPag"), "1040.00");
}

// Texts longer than their tag allows are cut by characters, never inside an accented letter.
TEST_F(NfeDocumentXmlTest, LongTextsAreCutByCharacters) {
  docs.freight_discount_sale("D");
  std::string nature;
  for (int i = 0; i < 7; ++i) nature += "DEVOLUÇÃO ";
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_clas_desc = $1", {db::Value(nature)});
  const XmlDocument doc = built("D");
  EXPECT_EQ(doc.value_or_empty("natOp"),
            "DEVOLUÇÃO DEVOLUÇÃO DEVOLUÇÃO DEVOLUÇÃO DEVOLUÇÃO DEVOLUÇÃO");
}

TEST_F(NfeDocumentXmlTest, SettingsOfTheBranchDecideEnvironmentAndTechnicalResponsible) {
  Marn_Generic::SaveSetting("NFE_MODO_OPERACAO", "S", "1", "", "VoqMarn", "", "001");
  Marn_Generic::SaveSetting("NFE_RESP_TEC_CNPJ", "S", "60.701.190/0001-04", "", "VoqMarn", "",
                            "001");
  Marn_Generic::SaveSetting("NFE_RESP_TEC_CONTATO", "S", "Suporte", "", "VoqMarn", "", "001");
  Marn_Generic::SaveSetting("NFE_RESP_TEC_EMAIL", "S", "suporte@example.com", "", "VoqMarn", "",
                            "001");
  Marn_Generic::SaveSetting("NFE_RESP_TEC_FONE", "S", "1133334444", "", "VoqMarn", "", "001");
  docs.interstate_st_sale("D");
  const XmlDocument doc = built("D");
  EXPECT_EQ(doc.value_or_empty("tpAmb"), "1");
  EXPECT_EQ(doc.value_or_empty("xNome", *doc.find("dest")), "LOJA CARIOCA LTDA");
  EXPECT_EQ(doc.value_or_empty("CNPJ", *doc.find("infRespTec")), "60701190000104");
  EXPECT_EQ(doc.value_or_empty("idDest"), "2");
  EXPECT_EQ(doc.value_or_empty("indIEDest"), "1");
}

// A field the schema refuses comes back naming the field, in Portuguese; the document is not
// valid.
struct BadField {
  const char* name;
  const char* table;
  const char* column;
  const char* value;
  const char* path;    // the tag path the message names
  const char* phrase;  // a part of the Portuguese message
};

void PrintTo(const BadField& c, std::ostream* os) { *os << c.name; }

class NfeBadFields : public NfeDocumentXmlTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(NfeBadFields, NameTheFieldInPortuguese) {
  const BadField& c = GetParam();
  docs.freight_discount_sale("D");
  conn().execute(std::string("UPDATE ") + c.table + " SET " + c.column + " = $1",
                 {db::Value(c.value)});
  const xml::NfeXmlResult r = xml::build_document_nfe(conn(), "D");
  const xml::ValidationResult v = xml::validate_unsigned(r.xml, kSchemas);
  ASSERT_FALSE(v.valid());
  const std::string text = v.text();
  EXPECT_NE(text.find(std::string("Campo ") + c.path), std::string::npos) << text;
  EXPECT_NE(text.find(c.phrase), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, NfeBadFields,
    ::testing::Values(BadField{"Ncm", "Fiscal_Document_Out_Item", "fiot_prod_ncm", "6109A",
                               "NFe/infNFe/det[1]/prod/NCM", "não está no formato exigido"},
                      BadField{"RecipientZip", "Fiscal_Document_Out", "fiou_deli_zip", "123",
                               "NFe/infNFe/dest/enderDest/CEP", "não está no formato exigido"},
                      BadField{"RecipientDistrict", "Fiscal_Document_Out", "fiou_deli_neib", "",
                               "NFe/infNFe/dest/enderDest/xBairro", "tamanho"},
                      BadField{"NegativeTotal", "Fiscal_Document_Out", "fiou_valu", "-5",
                               "NFe/infNFe/total/ICMSTot/vNF", "não está no formato exigido"},
                      BadField{"IssuerIe", "Site", "site_docu_02", "", "NFe/infNFe/emit/IE",
                               "não está no formato exigido"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NfeDocumentXmlTest, ProblemsThatKeepADocumentFromBeingBuilt) {
  EXPECT_EQ(xml::build_document_nfe(conn(), "NONE").problems,
            std::vector<std::string>{"A nota fiscal NONE não foi encontrada."});
  docs.interstate_st_sale("D");
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_docu_numb = NULL");
  conn().execute("UPDATE Site SET site_docu_01 = ''");
  const xml::NfeXmlResult r = xml::build_document_nfe(conn(), "D");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.problems,
            (std::vector<std::string>{"A filial emitente não tem CNPJ válido no cadastro.",
                                      "A nota fiscal ainda não foi numerada."}));
}

// The credit a Simples branch transfers, as the recalculation computes it, is stored on the item
// and reaches the XML: 3 x 100.00 at 3.40 % = 10.20 (the XML said 0.00 before).
TEST_F(NfeDocumentXmlTest, TheSimplesCreditOfTheCalculationIsWrittenInTheXml) {
  docs.simples_sale("D");
  Marn_Generic::SaveSetting("@@SIMPLES_TRANSF_CRED_ICMS_ALIQ", "N", "3,40", "", "VoqMarn", "",
                            "001");
  conn().execute("UPDATE Moviment_Type SET moty_cson_fkey = '101'");
  fiscal::Cls_NotaFiscal model;
  ASSERT_TRUE(model.Recalcular("D", false, false, nullptr, false, false, false));
  // What the calculation wrote on the item.
  EXPECT_EQ(conn()
                .open("SELECT fiot_icms_pCredSN::numeric(19,2) || '/' ||"
                      " fiot_icms_vCredICMSSN::numeric(19,2) FROM Fiscal_Document_Out_Item")
                .Fields(0)
                .Value()
                .text_or_empty(),
            "3.40/10.20");
  const XmlDocument doc = built("D");
  EXPECT_EQ(doc.value_or_empty("CSOSN"), "101");
  EXPECT_EQ(doc.value_or_empty("pCredSN"), "3.40");
  EXPECT_EQ(doc.value_or_empty("vCredICMSSN"), "10.20");
}

// A header total off its items by a cent, or an item without its ICMS code, keeps the document
// from being sent, the total named in Portuguese; a consistent document has no such problem.
TEST_F(NfeDocumentXmlTest, AHeaderOffItsItemsOrAnItemWithoutCstIsRefused) {
  struct Case {
    const char* what;
    const char* statement;
    std::vector<std::string> problems;
  } cases[] = {
      {"ICMS one cent up",
       "UPDATE Fiscal_Document_Out SET fiou_tax1_valu = fiou_tax1_valu + 0.01",
       {"O total vICMS (valor do ICMS) da nota, 185,41, difere da soma dos itens, 185,40."}},
      {"total one cent down",
       "UPDATE Fiscal_Document_Out SET fiou_valu = fiou_valu - 0.01",
       {"O total vNF (valor total da NF-e) da nota, 1029,99, difere de produtos - desconto + ICMS"
        " ST + FCP ST + frete + seguro + outras despesas + II + IPI + IPI devolvido, 1030,00."}},
      {"goods and total up together",
       "UPDATE Fiscal_Document_Out SET fiou_prod_valu = fiou_prod_valu + 0.01,"
       " fiou_valu = fiou_valu + 0.01",
       {"O total vProd (valor total dos produtos) da nota, 1100,01, difere da soma dos itens,"
        " 1100,00."}},
      {"an item without CST",
       "UPDATE Fiscal_Document_Out_Item SET fiot_prod_trib_situ = NULL WHERE fiot_pkey = 'D-2'",
       {"O item 2 (P2) não tem CST do ICMS."}},
  };
  docs.freight_discount_sale("D");
  EXPECT_EQ(xml::build_document_nfe(conn(), "D").problems, std::vector<std::string>{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Marn_Generic::TransactionScope tx(conn(), "test");
    conn().execute(c.statement);
    const xml::NfeXmlResult r = xml::build_document_nfe(conn(), "D");
    tx.rollback();
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.problems, c.problems);
  }
}

// The stored times are the wall times of the session that wrote them: a workstation in UTC or in
// Manaus writing one instant gives the XML of one in São Paulo, told in the branch's zone (SP);
// the setting's hours from UTC, when given, tell it at that offset.
TEST_F(NfeDocumentXmlTest, IssueAndLeavingTimesAreTheInstantInTheBranchsZone) {
  docs.freight_discount_sale("D");
  const std::string zone = conn().open("SHOW TimeZone").Fields(0).Value().text_or_empty();
  struct Case {
    const char* session_zone;
    const char* issued;  // the wall time written for 09:00 in São Paulo
    const char* leaving;
    const char* setting;
    const char* dhEmi;
    const char* dhSaiEnt;
  } cases[] = {
      {"America/Sao_Paulo", "2019-05-10 09:00", "2019-05-10 10:00", "", "2019-05-10T09:00:00-03:00",
       "2019-05-10T10:00:00-03:00"},
      {"UTC", "2019-05-10 12:00", "2019-05-10 13:00", "", "2019-05-10T09:00:00-03:00",
       "2019-05-10T10:00:00-03:00"},
      {"America/Manaus", "2019-05-10 08:00", "2019-05-10 09:00", "", "2019-05-10T09:00:00-03:00",
       "2019-05-10T10:00:00-03:00"},
      // Late in the evening in São Paulo is the next day in UTC: the day stays the branch's.
      {"UTC", "2019-06-01 02:51", "2019-06-01 03:00", "", "2019-05-31T23:51:00-03:00",
       "2019-06-01T00:00:00-03:00"},
      {"UTC", "2019-05-10 12:00", "2019-05-10 13:00", "-2", "2019-05-10T10:00:00-02:00",
       "2019-05-10T11:00:00-02:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.session_zone) + " " + c.issued);
    Marn_Generic::SaveSetting("NFE_TIME_ZONE", "N", c.setting, "", "VoqMarn", "", "");
    conn().execute(std::string("SET TimeZone = '") + c.session_zone + "'");
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_date = $1::timestamp, fiou_out__date = $2::timestamp"
        " WHERE fiou_pkey = 'D'",
        {db::Value(c.issued), db::Value(c.leaving)});
    const XmlDocument doc = built("D");
    conn().execute("SET TimeZone = '" + zone + "'");
    EXPECT_EQ(doc.value_or_empty("dhEmi"), c.dhEmi);
    EXPECT_EQ(doc.value_or_empty("dhSaiEnt"), c.dhSaiEnt);
  }
  // An event's time goes the same way; a branch in Amazonas tells it at its own offset.
  Marn_Generic::SaveSetting("NFE_TIME_ZONE", "N", "", "", "VoqMarn", "", "");
  conn().execute("UPDATE Site SET site_stat = 'AM' WHERE site_site = '001'");
  conn().execute("SET TimeZone = 'UTC'");
  const std::string am = xml::branch_instant(conn(), "2019-05-10T12:00:00", "001");
  conn().execute("SET TimeZone = '" + zone + "'");
  EXPECT_EQ(am, "2019-05-10T08:00:00-04:00");
  EXPECT_EQ(xml::branch_instant(conn(), "", "001"), "");
}

// cProd is the product's code as the office knows it (the item's copy, else the register's),
// never the product's internal key.
TEST_F(NfeDocumentXmlTest, TheProductCodeIsTheProductsCodeNotItsKey) {
  docs.freight_discount_sale("D");
  conn().execute("UPDATE Product SET prod_bar__code = 'CAM-AZUL-P' WHERE prod_pkey = 'P1'");
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_prod_bar__code = NULL");
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item SET fiot_prod_bar__code = '7891000315507'"
      " WHERE fiot_pkey = 'D-2'");
  const XmlDocument doc = built("D");
  const std::size_t second = *doc.find_any("det", *doc.find_any("det") + 1);
  EXPECT_EQ(doc.value_or_empty("cProd"), "CAM-AZUL-P");
  EXPECT_EQ(doc.value_or_empty("cProd", second), "7891000315507");
  EXPECT_EQ(doc.value_or_empty("cEAN", second), "7891000315507");
}

TEST(NfeAccessKey, CheckDigitAndLayout) {
  for (int seed : {1, 7, 123, 99999}) {
    const std::string ours = xml::access_key("35", "1905", "11222333000181", "55", "1",
                                             std::to_string(seed), 1, std::to_string(seed));
    EXPECT_EQ(ours, fiscal::nfe::transmitter::access_key(35, "1905", "11222333000181", "55", 1,
                                                         seed, 1, seed));
  }
  // Remainders 0 and 1 give digit 0.
  EXPECT_EQ(xml::access_key_check_digit(std::string(43, '0')), 0);
  EXPECT_EQ(xml::access_key_check_digit("0000000000000000000000000000000000000000006"), 0);
}

TEST(NfeDecimalText, RoundsExactlyOnTheDigits) {
  struct Case {
    const char* value;
    int decimals, max;
    const char* expected;
  };
  for (const Case& c :
       {Case{"12.345", 2, -1, "12.35"}, Case{"12.344999", 2, -1, "12.34"},
        Case{"9.995", 2, -1, "10.00"}, Case{"-0.004", 2, -1, "0.00"},
        Case{"-2.005", 2, -1, "-2.01"}, Case{"1234.5", 2, -1, "1234.50"}, Case{"", 2, -1, "0.00"},
        Case{"1.2345000000", 2, 10, "1.2345"}, Case{"3", 2, 4, "3.00"},
        Case{"0.123456", 2, 4, "0.1235"}, Case{"12.5", 0, -1, "13"}})
    EXPECT_EQ(xml::decimal_text(c.value, c.decimals, c.max), c.expected) << c.value;
}

}  // namespace
}  // namespace fiscal::nfe::test
