// The work one area does for another through the hooks the program's start installs: the
// invoicing run's closing of an order's service orders, and the document viewer's reservation
// of a production order's components.
#include <gtest/gtest.h>

#include <string>

#include "app/program_services.h"
#include "invoicing/run/run_services.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "production/tests/production_fixture.h"

namespace {

// Checks work that crosses areas: a hook of the invoicing side is called and its effect is read
// back from the service order, event or stock tables. SetUp prepares the production fixture first
// and then installs the program's hooks, so the tests call the installed implementation and not a
// double of their own. Each test seeds its rows, calls one hook and compares what the database
// holds afterwards.
class StartServicesTest : public production::test::ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    app::install_program_services();
  }
};

TEST_F(StartServicesTest, ClosingAnOrdersServiceOrdersRecordsEachChangeAsAConcludedEvent) {
  conn().execute_script(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_empl_fkey) VALUES ('0000000007', 'E7');"
      "INSERT INTO OS_Status (osst_pkey, osst_desc) VALUES ('AB', 'ABERTA'), ('019',"
      " 'ENCERRADA');"
      "INSERT INTO OS (oser_pkey, oser_vivi_fkey, oser_osst_fkey, oser_cust_fkey) VALUES"
      " ('S1', 'V1', 'AB', 'C1'), ('S2', 'V1', NULL, 'C2'), ('S3', 'V2', 'AB', 'C3');");
  invoicing::run_services().close_order_service_orders("V1");
  // S1 and S2 belong to V1 and move to 019, S2 even though it starts with no status; S3 belongs to
  // V2 and must keep AB. COALESCE is there because string_agg leaves out NULL values, which would
  // hide an order without a status.
  EXPECT_EQ(scalar("SELECT string_agg(oser_pkey || '=' || COALESCE(oser_osst_fkey, '-'), ','"
                   " ORDER BY oser_pkey) FROM OS"),
            "S1=019,S2=019,S3=AB");
  // concat_ws drops a NULL argument together with its separator, so an event with an unset column
  // comes out one field short and fails the match. For S2, which had no status, code and
  // description are both blank around the dash.
  EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', crmf_oser_fkey, crmf_cust_fkey,"
                   " crmf_assunto, crmf_memo, crmf_prioridade, crmf_particular, crmf_concluido,"
                   " crmf_gera_ocupacao, crmf_owner_cuse_fkey, crmf_para_empl_fkey), E'\\n'"
                   " ORDER BY crmf_oser_fkey) FROM CRM_Follow_Up"),
            "S1|C1|Alteração de Status (AB - ABERTA)->(019 - ENCERRADA)|Status Origem: AB - "
            "ABERTA | Status Destino: 019 - ENCERRADA|A|1|1|0|0000000000|E7\n"
            "S2|C2|Alteração de Status ( - )->(019 - ENCERRADA)|Status Origem:  -  | Status "
            "Destino: 019 - ENCERRADA|A|1|1|0|0000000000|E7");
  EXPECT_EQ(scalar("SELECT count(*) FROM CRM_Follow_Up WHERE crmf_data_inicio IS NULL OR"
                   " crmf_data_termino <> crmf_data_inicio"),
            "0");
}

// The trigger rejects only the event of S2, so the test shows that closings and events stand or
// fall together: after the error both orders are still at AB and no event remains.
TEST_F(StartServicesTest, AFailedEventLeavesNoServiceOrderClosed) {
  conn().execute_script(
      "INSERT INTO OS_Status (osst_pkey, osst_desc) VALUES ('019', 'ENCERRADA');"
      "INSERT INTO OS (oser_pkey, oser_vivi_fkey, oser_osst_fkey) VALUES ('S1', 'V1', 'AB'),"
      " ('S2', 'V1', 'AB');"
      "CREATE FUNCTION refuse_s2() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF NEW.crmf_oser_fkey = 'S2' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER refuse_s2 BEFORE INSERT ON CRM_Follow_Up FOR EACH ROW EXECUTE FUNCTION"
      " refuse_s2();");
  EXPECT_ANY_THROW(invoicing::run_services().close_order_service_orders("V1"));
  EXPECT_EQ(scalar("SELECT string_agg(oser_osst_fkey, ',' ORDER BY oser_pkey) FROM OS"), "AB,AB");
  EXPECT_EQ(scalar("SELECT count(*) FROM CRM_Follow_Up"), "0");
}

TEST_F(StartServicesTest, TheViewerReservesTheOrdersComponentsAgain) {
  product("P");
  product("A");
  // What the order's line still needs: 6 of raw material, 3 in process.
  order_with_pending("6", "3", "0");
  // The pending 6 and 3 must end up locked for L1 in two separate stores, ALMX-MP and ALMX-WIP.
  invoicing::viewer::viewer_dialogs().reserve_components("OP1");
  EXPECT_EQ(number("SELECT COALESCE(SUM(l.stol_qty), 0) FROM Stock_Lock l JOIN Stock s ON"
                   " s.stoc_pkey = l.stol_stoc_fkey WHERE l.stol_poit_fkey = 'L1' AND"
                   " s.stoc_almx_fkey = 'ALMX-MP'"),
            "6");
  EXPECT_EQ(number("SELECT COALESCE(SUM(l.stol_qty), 0) FROM Stock_Lock l JOIN Stock s ON"
                   " s.stoc_pkey = l.stol_stoc_fkey WHERE l.stol_poit_fkey = 'L1' AND"
                   " s.stoc_almx_fkey = 'ALMX-WIP'"),
            "3");
}

}  // namespace
