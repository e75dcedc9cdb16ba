// The pallet return and the budget's technical scope drawn by the desktop renderer: pictures to
// look at under X in form-screenshots/.
#include <gtest/gtest.h>

#include "custom/screens/fornavium/frmFornavium_Palete.h"
#include "custom/screens/ruvo/frmPedvenda_RUVO_API.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "sales/tests/sell_order_fixture.h"

namespace custom {
namespace {

// Builds on the sales fixture for its database and seeds, and adds the Qt application that drawing
// real widgets requires.
class CustomFormsScreenshotTest : public sales::test::SellOrderTest {
 protected:
  void SetUp() override {
    // Qt needs its application object before any widget is created, so this comes first.
    ui_qt::testing::test_application();
    SellOrderTest::SetUp();
  }
};

// Asserts only that each picture was saved; how the forms look is left to whoever opens the files.
TEST_F(CustomFormsScreenshotTest, PalletReturnAndBudgetScope) {
  // At 10 per pallet, the receivable's net value of 250 stands for 25 pallets, so the 12 typed
  // below is a return that fits.
  setting("FORNAVIUM_VALOR_PALETE", "10");
  // generate_series makes four budget items, S1 to S4, each with its number as order and quantity,
  // so that the item list has several rows to draw.
  conn().execute_script(
      "UPDATE Customer SET cust_code = '000077', cust_alia = 'CLIENTE UM' WHERE cust_pkey = 'C1';"
      "INSERT INTO Carrier (carr_pkey, carr_alia) VALUES ('K1', 'TRANSPORTADORA');"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_carr_fkey) VALUES"
      " ('O1', '0000004711', 'C1', 'K1');"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_vivi_fkey, tore_valu,"
      " tore_paid_valu, tore_valu_liqu) VALUES ('T1', 'C1', 'O1', 300, 50, 250);"
      "INSERT INTO Sell_Order_Budget (sebu_pkey) VALUES ('B1');"
      "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_orde,"
      " sebi_prod_bar__code, sebi_prod_desc, sebi_prod_unit, sebi_qty) SELECT 'S' || n, 'B1', n,"
      " 'VLV-' || n, 'Válvula esfera tripartida de aço inox ' || n, 'UN', n FROM"
      " generate_series(1, 4) n;");
  // Declared before both forms, so it is destroyed after them.
  ui_qt::QtHost qt;
  frmFornavium_Palete pallets;
  pallets.Load();
  pallets.VoqLoad("T1");
  pallets.Show();
  pallets.txtNumero_Vale_Devolucao.SetText("5520");
  pallets.txtDevolver_Palete.SetText("12");
  EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, pallets, nullptr,
                                              QStringLiteral("frmFornavium_Palete.png")));
  pallets.Unload();

  frmPedvenda_RUVO_API scope;
  scope.Load();
  scope.VoqLoad("B1");
  scope.Show();
  EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, scope, nullptr,
                                              QStringLiteral("frmPedvenda_RUVO_API.png")));
  // The same loaded form is drawn a second time, now on its items tab.
  scope.tabDados.SetTab(1);
  EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, scope, nullptr,
                                              QStringLiteral("frmPedvenda_RUVO_API_itens.png")));
  scope.Unload();
}

}  // namespace
}  // namespace custom
