// Services of an outgoing document to other areas: the ISS withheld at source, the
// after-invoice procedure switched by its setting, and the boletos of the bank-collection
// titles through the installed generator, one account choice for the whole document.
#include "fiscal/nfe_admin/invoice_services.h"

#include <gtest/gtest.h>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"

namespace fiscal::test {
namespace {

class InvoiceServicesTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    product("S1", true);
    product("G1");
    customer("C1", {{"cust_retem_issqn", "1"}});
    update("Site", "site_code", "001", {{"site_aliquota_issqn", "2"}});
    saved_document("D1", {{"fiou_cust_fkey", "C1"}});
    saved_item("D1", "I1", "S1", "2", "500", "0001");
    saved_item("D1", "I2", "S1", "1", "234.56", "0002");
    saved_item("D1", "I3", "G1", "1", "1000", "0003");
  }
  void TearDown() override {
    boleto_generator() = {};
    NotaFiscalSavedDocumentTest::TearDown();
  }
};

TEST_F(InvoiceServicesTest, WithheldIssIsTheBranchRateOverTheServiceItems) {
  EXPECT_DOUBLE_EQ(Cls_NotaFiscal::Pegar_Valor_Retencao_Fonte("D1"), 24.69);
  const struct {
    const char* table;
    const char* key_column;
    const char* key;
    const char* column;
    const char* value;
  } zero_cases[] = {
      {"Customer", "cust_pkey", "C1", "cust_retem_issqn", "0"},
      {"Site", "site_code", "001", "site_aliquota_issqn", "0"},
      {"Product", "prod_pkey", "S1", "prod_service", "0"},
  };
  for (const auto& c : zero_cases) {
    update(c.table, c.key_column, c.key, {{c.column, c.value}});
    EXPECT_EQ(Cls_NotaFiscal::Pegar_Valor_Retencao_Fonte("D1"), 0) << c.column;
  }
}

TEST_F(InvoiceServicesTest, AfterInvoiceProcedureRunsOnlyWhenTheSettingNamesItExactly) {
  conn().execute("CREATE TABLE fluxo_log (sessa integer, fiou char(18))");
  conn().execute(
      "CREATE FUNCTION SP_FLUXO_NOTA_FISCAL_V01(sessa_id integer, fiou_pkey char(18)) RETURNS"
      " void LANGUAGE sql AS $$ INSERT INTO fluxo_log VALUES (sessa_id, fiou_pkey) $$");
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu) VALUES"
      " ('ERP_FAT_FIOU_CREATE_SP_FLUXO_APOS', 'S', '')");
  Session().SessionId = "42";
  for (const char* off : {"", "sp_fluxo_nota_fiscal_v01", "OUTRO_PROC"}) {
    setting("ERP_FAT_FIOU_CREATE_SP_FLUXO_APOS", off);
    Cls_NotaFiscal::Interceptar_Fluxo_Apos("D1");
  }
  EXPECT_EQ(value("SELECT count(*) FROM fluxo_log"), "0");
  setting("ERP_FAT_FIOU_CREATE_SP_FLUXO_APOS", " SP_FLUXO_NOTA_FISCAL_V01 ");
  Cls_NotaFiscal::Interceptar_Fluxo_Apos("D1");
  EXPECT_EQ(column("SELECT sessa || ' ' || rtrim(fiou) FROM fluxo_log"),
            (std::vector<std::string>{"42 D1"}));
}

TEST_F(InvoiceServicesTest, BoletosUseTheAccountChosenForTheFirstTitle) {
  conn().execute(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_cobr_bancaria) VALUES ('BOL', 1),"
      " ('DIN', 0)");
  const struct {
    const char* key;
    const char* type;
    const char* boleto_account;
  } titles[] = {{"T1", "BOL", ""},
                {"T2", "BOL", ""},
                {"T3", "DIN", ""},
                {"T4", "BOL", ""},
                {"T5", "BOL", ""}};
  for (const auto& t : titles)
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_acpa_fkey,"
        " tore_boleto_bacc_fkey) VALUES ($1, 'D1', $2, NULLIF($3, ''))",
        {db::Value(t.key), db::Value(t.type), db::Value(t.boleto_account)});
  // T5 came from a renegotiation and is not the document's own title.
  conn().execute(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_old__tore_fkey, rere_new__tore_fkey)"
      " VALUES ('T4', 'T5')");

  std::vector<std::string> calls;
  std::string chosen = "BACC1";
  boleto_generator().generate = [&](const std::string& tore, std::string& bacc,
                                    const std::string&) {
    calls.push_back(tore + ":" + bacc);
    if (bacc.empty()) bacc = chosen;
  };
  Cls_NotaFiscal::Imprimir_Boletos_666("D1", "");
  EXPECT_EQ(calls, (std::vector<std::string>{"T1:", "T2:BACC1", "T4:BACC1"}));

  // The user cancels the choice: only the first title is offered.
  calls.clear();
  chosen.clear();
  Cls_NotaFiscal::Imprimir_Boletos_666("D1", "");
  EXPECT_EQ(calls, (std::vector<std::string>{"T1:"}));

  // The first title already has its boleto: no account is chosen, so no one gets a call.
  calls.clear();
  chosen = "BACC1";
  update("Account_ToReceive", "tore_pkey", "T1", {{"tore_boleto_bacc_fkey", "BACC9"}});
  Cls_NotaFiscal::Imprimir_Boletos_666("D1", "");
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace fiscal::test
