// After the commit, on the finished document: services billed as accessory expense or freight
// on an ungrouped run, the receivables' account position from the fiscal model and their branch
// in one installation, and the screen's delivery-place step when the address differs.
#include <gtest/gtest.h>

#include "invoicing/run/run_services.h"
#include "invoicing/tests/invoicing_fixture.h"

namespace invoicing::test {
namespace {

class RunAdjustmentsTest : public InvoicingTest {};

TEST_F(RunAdjustmentsTest, FlaggedServicesBecomeExpensesOrFreightOnlyWhenNotGrouped) {
  struct Case {
    bool grouping;
    const char* expected;  // items|expenses|freight
  };
  const Case cases[] = {
      {false, "P1|10|4"},
      {true, "P1,P2,P3|0|0"},
  };
  stocked_product("P3");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grouping);
    const std::string order = released_order({{"P1", 1, 30}, {"P2", 2, 5}, {"P3", 1, 4}});
    conn().execute(
        "UPDATE Sell_Order_Iten SET seli_invoice_servico_desp_acc = (seli_prod_fkey = 'P2')::int,"
        " seli_invoice_servico_frete = (seli_prod_fkey = 'P3')::int WHERE seli_vivi_fkey = $1",
        {order});
    std::string key;
    ASSERT_TRUE(invoice({order}, key, c.grouping)) << ::testing::PrintToString(host.dialog_texts());
    EXPECT_EQ(scalar("SELECT (SELECT string_agg(fiot_prod_fkey, ',' ORDER BY fiot_prod_fkey) FROM"
                     " Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = fiou_pkey) || '|' ||"
                     " trim_scale(fiou_desp_acce) || '|' || trim_scale(fiou_tran_valu) FROM"
                     " Fiscal_Document_Out WHERE fiou_pkey = $1",
                     {key}),
              c.expected);
    // The links of the removed items go with them; the order keeps what it invoiced.
    EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Sell_Order l LEFT JOIN"
                     " Fiscal_Document_Out_Item i ON i.fiot_pkey = l.fise_fiot_fkey WHERE"
                     " l.fise_fiou_fkey = $1 AND i.fiot_pkey IS NULL",
                     {key}),
              "0");
    // Recalculated: the total counts the expenses and the freight, and so do the titles.
    EXPECT_EQ(number("SELECT fiou_valu FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {key}),
              "44");
    EXPECT_EQ(
        number("SELECT sum(tore_valu) FROM Account_ToReceive WHERE tore_fiou_fkey = $1", {key}),
        "44");
  }
}

TEST_F(RunAdjustmentsTest, ReceivablesTakeTheModelsPositionAndTheInstallationsBranch) {
  conn().execute(
      "INSERT INTO Fiscal_Models (fimo_pkey, fimo_desc) VALUES ('55', 'NF-e') ON CONFLICT DO"
      " NOTHING;"
      "UPDATE Fiscal_Models SET fimo_acpo_fkey = 'CARTEIRA' WHERE fimo_pkey = '55'");
  const std::string order = released_order({{"P1", 1}}, {{30, 50}, {60, 50}});
  std::string key;
  ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(scalar("SELECT string_agg(DISTINCT tore_acpo_fkey, ',') FROM Account_ToReceive"),
            "CARTEIRA");

  // Without a position on the model, the titles keep theirs.
  conn().execute("UPDATE Fiscal_Models SET fimo_acpo_fkey = NULL WHERE fimo_pkey = '55'");
  const std::string other = released_order({{"P2", 1}});
  ASSERT_TRUE(invoice({other}, key));
  EXPECT_EQ(scalar("SELECT COALESCE(string_agg(tore_acpo_fkey, ','), 'none') FROM"
                   " Account_ToReceive WHERE tore_fiou_fkey = $1",
                   {key}),
            "none");
}

TEST_F(RunAdjustmentsTest, DeliveryPlaceIsOfferedWhenTheAddressDiffers) {
  setting("ERP_FAT_NFE_ENTREGA_AUTO", "1");
  std::vector<std::string> offered;
  InvoicingScreen screen;
  screen.choose_delivery_place = [&](const std::string& key) { offered.push_back(key); };
  InvoicingRun r(screen);
  const auto run_order = [&](const std::string& order) {
    std::string key;
    std::vector<std::string> requests;
    bool more = false;
    EXPECT_TRUE(r.Faturar({order}, key, true, requests, more))
        << ::testing::PrintToString(host.dialog_texts());
    return key;
  };
  // The customer's own address and no other place: nothing offered.
  conn().execute("UPDATE Customer SET cust_adrr = ' rua a ' WHERE cust_pkey = 'C1'");
  run_order(released_order({{"P1", 1}}));
  EXPECT_TRUE(offered.empty());
  conn().execute("UPDATE Customer SET cust_deli_adrr = 'Rua Nova' WHERE cust_pkey = 'C1'");
  const std::string key = run_order(released_order({{"P2", 1}}));
  EXPECT_EQ(offered, (std::vector<std::string>{key}));
}

TEST_F(RunAdjustmentsTest, OneInstallationClosesTheOrdersServiceOrdersAfterTheCommit) {
  // That installation settles term titles at once: the series names its settlement type.
  conn().execute(
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_valo_liquid) VALUES ('CAIXA', -1);"
      "UPDATE Fiscal_Series SET seri_cash_mofi_fkey = 'CAIXA' WHERE seri_pkey = '1'");
  std::vector<std::string> closed;
  const auto run_in = [&](const char* database) {
    Session().Database = database;
    const std::string order = released_order({{"P1", 1}});
    std::string key;
    EXPECT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
    return order;
  };
  // Not installed: the user is told, and the document stays invoiced.
  host.answer("O encerramento das ordens de serviço do pedido não está disponível nesta estação.",
              ui::vbOK);
  run_in("qix_sovrena");
  EXPECT_EQ(count("Fiscal_Document_Out"), 1);

  run_services().close_order_service_orders = [&](const std::string& order) {
    // Called after the commit: the order is already invoiced.
    EXPECT_EQ(Session().Connection().transaction_depth(), 0);
    closed.push_back(order);
  };
  const std::string order = run_in("QIX_SOVRENA");
  EXPECT_EQ(closed, (std::vector<std::string>{order}));
  run_in("OUTRA");
  EXPECT_EQ(closed.size(), 1u);
}

}  // namespace
}  // namespace invoicing::test
