// Beside the document: the delivery place with its postal code and CPF/CNPJ as the NF-e takes
// them, the extension record's indicators by series model, the XML access list of the billing
// branch, and the installation's after-invoice procedure inside the run's transaction.
#include <gtest/gtest.h>

#include "invoicing/tests/invoicing_fixture.h"

namespace invoicing::test {
namespace {

class RunSatellitesTest : public InvoicingTest {};

TEST_F(RunSatellitesTest, DeliveryPlaceKeepsDigitsOnlyForABrazilianAddress) {
  struct Case {
    const char* name;
    int flag;  // vivi_cust_deli_entrega_xml; -1 for NULL
    const char *country, *state;
    const char* stored;  // zip|cpf_cnpj|country|state, or "" for no row
  };
  const Case cases[] = {
      {"Brazil: the postal code as digits", 1, " BRASIL ", "SP",
       "13010020|12345678000195|BRASIL|SP"},
      {"state EX is abroad", 1, "BRASIL", "EX", "13.010-020|12345678000195|BRASIL|EX"},
      {"the country in mixed case is abroad", 1, "Brasil", "SP",
       "13.010-020|12345678000195|Brasil|SP"},
      {"no delivery in the NF-e", 0, "BRASIL", "SP", ""},
      {"a NULL flag is no delivery", -1, "BRASIL", "SP", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string order = released_order({{"P1", 1}});
    conn().execute(
        "UPDATE Sell_Order SET vivi_cust_deli_entrega_xml = NULLIF($1, -1),"
        " vivi_cust_deli_adrr = ' Rua das Flores ', vivi_cust_deli_numb = '12',"
        " vivi_cust_deli_comp = NULL, vivi_cust_deli_zip = ' 13.010-020 ',"
        " vivi_cust_deli_neib = 'Centro', vivi_cust_deli_city = 'Campinas',"
        " vivi_cust_deli_stat = $2, vivi_cust_deli_coun = $3,"
        " vivi_cust_deli_cpf_cnpj = '12.345.678/0001-95', vivi_cust_deli_ident = ' Loja 2 '"
        " WHERE vivi_pkey = $4",
        {c.flag, c.state, c.country, order});
    std::string key;
    ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
    EXPECT_EQ(scalar("SELECT COALESCE(string_agg(concat_ws('|', fdodl_entrega_zip,"
                     " fdodl_entrega_cpf_cnpj, fdodl_entrega_pais, fdodl_entrega_stat), ','),"
                     " '') FROM Fiscal_Document_Out_Delivery WHERE fdodl_fiou_fkey = $1",
                     {key}),
              c.stored);
    if (*c.stored) {
      EXPECT_EQ(scalar("SELECT concat_ws('|', fdodl_entrega_adrr, fdodl_entrega_numb,"
                       " '<' || fdodl_entrega_comp || '>', fdodl_entrega_neib, fdodl_entrega_city,"
                       " fdodl_entrega_identificacao) FROM Fiscal_Document_Out_Delivery WHERE"
                       " fdodl_fiou_fkey = $1",
                       {key}),
                "Rua das Flores|12|<>|Centro|Campinas|Loja 2");
    }
    // The extension record is written whatever the delivery flag says.
    EXPECT_EQ(
        scalar("SELECT count(*) FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1", {key}),
        "1");
  }
}

TEST_F(RunSatellitesTest, ExtensionIndicatorsFollowTheSeriesModel) {
  conn().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('NFC', '65');"
      "UPDATE Moviment_Type SET moty_nfe_indFinal = 0 WHERE moty_pkey = 'VENDA';"
      "UPDATE Customer SET cust_consumidor_final = 0 WHERE cust_pkey = 'C1'");
  struct Case {
    const char *series, *expected;  // indFinal|indPres|pickup|stamped
  };
  const Case cases[] = {
      {"1", "0|null|1|1"},  // the movement type's indicator, no presence
      {"NFC", "1|1|1|1"},   // a consumer invoice: final consumer and buyer present
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.series);
    const std::string order = released_order({{"P1", 1}});
    conn().execute(
        "UPDATE Sell_Order SET vivi_seri = $1, vivi_cust_retira = 1 WHERE vivi_pkey = $2",
        {c.series, order});
    std::string key;
    ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
    EXPECT_EQ(scalar("SELECT concat_ws('|', fiex_nfe_indFinal, COALESCE(fiex_nfe_indPres::text,"
                     " 'null'), fiex_cust_retira, (fiex_regi_date IS NOT NULL AND"
                     " fiex_upda_date IS NOT NULL)::int) FROM Fiscal_Document_Out_Ex WHERE"
                     " fiex_fiou_fkey = $1",
                     {key}),
              c.expected);
  }
}

TEST_F(RunSatellitesTest, XmlAccessListComesFromTheBillingBranch) {
  conn().execute(
      "INSERT INTO Site_Aut_XML (saxml_site, saxml_cnpj_cpf) VALUES ('001', '11111111000191'),"
      " ('001', '22222222000191'), ('001', '12345678909'), ('002', '99999999000191')");
  const std::string order = released_order({{"P1", 1}});
  std::string key;
  ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(scalar("SELECT string_agg(fdoax_cnpj_cpf || ':' || fdoax_nome, ',' ORDER BY"
                   " fdoax_cnpj_cpf) FROM Fiscal_Document_Out_Acesso_XML WHERE"
                   " fdoax_fiou_fkey = $1",
                   {key}),
            "11111111000191:,12345678909:,22222222000191:");

  conn().execute("DELETE FROM Site_Aut_XML");
  const std::string other = released_order({{"P2", 1}});
  std::string none;
  ASSERT_TRUE(invoice({other}, none));
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Acesso_XML WHERE"
                   " fdoax_fiou_fkey = $1",
                   {none}),
            "0");
}

TEST_F(RunSatellitesTest, AfterInvoiceProcedureSeesTheWholeDocumentAndItsFailureUndoesIt) {
  conn().execute(
      "CREATE TABLE fluxo_log (sessa integer, fiou char(18), itens bigint, titulos bigint);"
      "CREATE FUNCTION SP_FLUXO_NOTA_FISCAL_V01(sessa_id integer, fiou_pkey char(18)) RETURNS"
      " void LANGUAGE plpgsql AS $$ BEGIN"
      " IF EXISTS (SELECT 1 FROM fluxo_log) THEN RAISE EXCEPTION 'fluxo recusado'; END IF;"
      " INSERT INTO fluxo_log SELECT sessa_id, fiou_pkey, (SELECT count(*) FROM"
      " Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = fiou_pkey), (SELECT count(*) FROM"
      " Account_ToReceive WHERE tore_fiou_fkey = fiou_pkey); END $$");
  setting("ERP_FAT_FIOU_CREATE_SP_FLUXO_APOS", "SP_FLUXO_NOTA_FISCAL_V01");
  Session().SessionId = "7";
  const std::string order = released_order({{"P1", 1}, {"P2", 2}}, {{30, 50}, {60, 50}});
  std::string key;
  ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(scalar("SELECT sessa || ' ' || rtrim(fiou) || ' ' || itens || ' ' || titulos FROM"
                   " fluxo_log"),
            "7 " + key + " 2 2");

  // The second call is refused: that run leaves nothing behind.
  const std::string second = released_order({{"P1", 1}});
  const std::string before = footprint();
  host.answer(ui::vbOK);  // the error handler's report
  host.answer(ui::vbOK);  // the run's message
  std::string none;
  EXPECT_FALSE(invoice({second}, none));
  EXPECT_EQ(footprint(), before);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace invoicing::test
