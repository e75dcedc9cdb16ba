// The Ruvo installation's attribute row of a production order, built when its routing sheet
// opens, and the welding procedure its welding activities carry onto the sheet; both do nothing
// in another database.
#include "custom/specific/ruvo_order_attributes.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "custom/screens/specific/specific_install.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "production/orders/order_form_dialogs.h"
#include "production/screens/routings/frmOP_FlowProcess.h"
#include "production/screens/routings/routing_commands.h"
#include "production/screens/routings/routing_sheet_ui.h"

namespace custom::test {
namespace {

// These keys become the patd_pkey of the definitions inserted in SetUp, and value() points at them
// through padv_patd_fkey and prat_patd_fkey. No product is given a value under kAccessories, which
// is why the first test expects "-" for flru_acessorios.
constexpr const char* kBody = "C0328A7E-1282-4F5D-AB17-D09A4AEA7D69";
constexpr const char* kJacket = "ACBDBD3E-0328-45B5-A377-76AF77BC22B5";
constexpr const char* kAccessories = "87BDDBA1-885A-4220-99AD-4B61D019C218";

// Valve V is made of A then B; A's body is stainless and its jacket carbon steel, B's body
// iron (A comes first and wins). Order OP1 serves item I1 of order 0000123 of customer ACME.
class RuvoAttributesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    // The session outlives a single test, so it is reset first; otherwise the Database name set by
    // an earlier test would still be there during the base SetUp.
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in({"0000000001", "ADMIN", "Administrador"});
    // Lower case here and "RUVO" in the two-workstation test: both spellings have to be accepted,
    // while "RUVOTESTE" has to be refused. The name is set before the services are installed.
    Session().Database = "ruvo";
    install_specific_services();
    // prmi_order puts A before B in V's mount, and the "first value wins" expectations rest on it.
    // OP1 and OP2 both make V, but only OP1 has a dependency row leading to a sales order, so OP2
    // covers the case without a customer.
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey) VALUES"
        " ('V', 'V', 'Válvula', 'FT-V'), ('A', 'A', 'Corpo', NULL), ('B', 'B', 'Camisa', NULL);"
        "INSERT INTO Product_Mount (prmo_pkey) VALUES ('FT-V');"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_order) VALUES ('FT-V/A', 'FT-V', 'A', 1, 1), ('FT-V/B', 'FT-V', 'B', 1, 2);"
        "INSERT INTO Customer (cust_pkey, cust_alia, cust_stat) VALUES ('01000001', 'ACME',"
        " 'SP');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_cust_fkey, vivi_docu_numb, vivi_regi_date)"
        " VALUES ('PV1', '01000001', '0000123', '2026-03-02');"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_deli_date) VALUES ('I1',"
        " 'PV1', '2026-04-10');"
        "INSERT INTO Production_Order (pror_pkey, pror_prod_fkey, pror_qty) VALUES ('OP1', 'V',"
        " 2), ('OP2', 'V', 1);"
        "INSERT INTO Production_Order_Dependency (podp_pror_fkey, podp_seli_fkey) VALUES ('OP1',"
        " 'I1');");
    for (const auto& [definition, name] :
         {std::pair{kBody, "Material do Corpo"}, std::pair{kJacket, "Material da Camisa"},
          std::pair{kAccessories, "Acessórios"}})
      conn().execute(
          "INSERT INTO Product_Attribute_Definition (patd_pkey, patd_atribute_name) VALUES ($1,"
          " $2)",
          {db::Value(definition), db::Value(name)});
    value("A", kBody, "INOX", "VAL-INOX");
    value("A", kJacket, "CARBONO", "VAL-CARB");
    value("B", kBody, "FERRO", "VAL-FERRO");
    // The pair matches the values found first for V, VAL-INOX for the body and VAL-CARB for the
    // jacket. The procedure is stored with spaces around it, yet the tests expect "EPS-07", so the
    // lookup has to trim it.
    conn().execute(
        "INSERT INTO RUVO_Relacao_EPS (ruvo_material_corpo_padv_fkey,"
        " ruvo_material_camisa_padv_fkey, ruvo_eps) VALUES ('VAL-INOX', 'VAL-CARB', ' EPS-07 ')");
  }
  // Gives a product one attribute value. The value itself is inserted only if its key is new, so
  // several products may share one; the second insert then links the product to it.
  void value(const std::string& product, const std::string& definition, const std::string& name,
             const std::string& key) {
    conn().execute(
        "INSERT INTO Product_Attribute_Definition_Values (padv_pkey, padv_patd_fkey, padv_code,"
        " padv_value_name) VALUES ($1, $2, $1, $3) ON CONFLICT DO NOTHING",
        {db::Value(key), db::Value(definition), db::Value(name)});
    conn().execute(
        "INSERT INTO Product_Attributes (prat_prod_fkey, prat_patd_fkey, prat_padv_fkey) VALUES"
        " ($1, $2, $3)",
        {db::Value(product), db::Value(definition), db::Value(key)});
  }
  std::string row(const std::string& pror, const std::string& columns) {
    db::Recordset rs = conn().open("SELECT " + columns +
                                       " FROM Process_Flow_Report_RUVO_Attributes WHERE"
                                       " flru_pror_fkey = $1",
                                   {db::Value(pror)});
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  ui_test::TestHost host;
};

TEST_F(RuvoAttributesTest, TheRowTakesTheCustomerOnceAndTheFirstValueOfEachAttribute) {
  const auto shown = ruvo::order_attributes("OP1");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->customer + "/" + shown->state + "/" + shown->sales_order, "ACME/SP/0000123");
  // In SQL, joining with a NULL gives NULL, so a single NULL column would empty the whole text.
  // The "-" marks must therefore really be stored in the row.
  EXPECT_EQ(row("OP1",
                "flru_corpo_material || '/' || flru_corpo_material_padv_fkey || '/' ||"
                " flru_camisa_material || '/' || flru_acessorios || '/' || flru_ranhura || '/'"
                " || to_char(flru_data_entrega, 'DD/MM/YYYY')"),
            "INOX/VAL-INOX/CARBONO/-/-/10/04/2026");
  // The customer stays as first taken; the attributes follow the components.
  conn().execute_script(
      "UPDATE Customer SET cust_alia = 'OUTRO';"
      "DELETE FROM Product_Attributes WHERE prat_prod_fkey = 'A' AND prat_padv_fkey ="
      " 'VAL-INOX';");
  // This second call also refreshes the stored row, so it must come before the next check. With
  // A's INOX link deleted, the first body value found is B's FERRO, while the customer stays ACME
  // despite the update.
  EXPECT_EQ(ruvo::order_attributes("OP1")->customer, "ACME");
  EXPECT_EQ(row("OP1", "flru_corpo_material"), "FERRO");
  // An order serving no sales order shows empty texts first, "-" after.
  EXPECT_EQ(ruvo::order_attributes("OP2")->customer, "");
  // The same call gives a different answer the second time, so the order of these two lines
  // matters.
  EXPECT_EQ(ruvo::order_attributes("OP2")->customer, "-");
  EXPECT_EQ(row("OP2", "COALESCE(flru_emissao_pedido::text, 'null')"), "null");
  // Elsewhere nothing is built.
  Session().Database = "RUVOTESTE";
  EXPECT_FALSE(ruvo::order_attributes("OP3"));
}

TEST_F(RuvoAttributesTest, TwoWorkstationsOpeningTheOrderMakeOneRow) {
  // Each process sets its own session before together(), leaving order_attributes() as the only
  // work after it. Both calls must return a result, yet the count below must be 1.
  voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    Session().Database = "RUVO";
    together();
    return ruvo::order_attributes("OP1") ? 0 : 1;
  });
  EXPECT_EQ(row("OP1", "COUNT(*)::text"), "1");
}

TEST_F(RuvoAttributesTest, WeldingActivitiesCarryTheProcedureOfTheirMaterials) {
  // Returns the word "null" for a null value, so that a missing procedure can't be mistaken for an
  // empty text.
  const auto procedure = [](const char* desc, const char* pror = "OP1") {
    const db::Value v = ruvo::welding_spec(desc, pror);
    return v.is_null() ? std::string("null") : v.text_or_empty();
  };
  EXPECT_EQ(procedure("Solda TIG"), "null");  // no attribute row yet
  ruvo::order_attributes("OP1");
  ruvo::order_attributes("OP2");
  // The three descriptions fix the rule: "Solda TIG" and "SOLDAGEM" match whatever the case, but
  // "Pré-solda" doesn't, because the word isn't at the start.
  EXPECT_EQ(procedure("Solda TIG"), "EPS-07");
  EXPECT_EQ(procedure("SOLDAGEM"), "EPS-07");
  EXPECT_EQ(procedure("Pré-solda"), "null");
  // The attribute row of OP1 is still there, so the null that follows shows that the procedure is
  // looked up on each call and not kept from the earlier one.
  conn().execute("DELETE FROM RUVO_Relacao_EPS");
  EXPECT_EQ(procedure("Solda TIG"), "null");
  // The routing sheet's activity rows take it through the start's hook.
  EXPECT_EQ(production::routing_sheet_ui::welding_spec("Solda", "OP2").is_null(), true);
}

// The routing sheet shows the order's customer when it opens the order.
TEST_F(RuvoAttributesTest, TheRoutingSheetShowsTheCustomerOfTheOrder) {
  // The handler has to be registered before the sheet opens, since the form is modal; Unload()
  // closes it so that routing_sheet() can return. The test never calls order_attributes() itself,
  // so opening the sheet must build the row.
  host.on_modal<production::frmOP_FlowProcess>([](production::frmOP_FlowProcess& f) {
    EXPECT_EQ(f.ttxtCliente.Text() + "/" + f.txtUF.Text() + "/" + f.ttxtPedidoVenda.Text(),
              "ACME/SP/0000123");
    EXPECT_TRUE(f.ttxtCliente.Locked());
    f.Unload();
  });
  conn().execute(
      "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty) VALUES"
      " ('PM1', 'OP1', 2)");
  production::install_routing_sheet_dialogs();
  production::order_form_dialogs().routing_sheet("OP1", "PM1");
}

}  // namespace
}  // namespace custom::test
