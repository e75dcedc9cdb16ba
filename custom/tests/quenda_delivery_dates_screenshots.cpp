// The Quenda confirmation of a new order's delivery dates drawn by the desktop renderer, in
// both proposals: pictures to look at under X in form-screenshots/.
#include <gtest/gtest.h>

#include "custom/screens/quenda_forms/frmPedVenda_DataEntrega_QUENDA.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "sales/tests/sell_order_fixture.h"

namespace custom {
namespace {

class QuendaDeliveryDatesScreenshotTest : public sales::test::SellOrderTest {
 protected:
  void SetUp() override {
    // Qt needs its application object before any widget exists, so it comes ahead of the base
    // set-up and of the test body's host and dialog.
    ui_qt::testing::test_application();
    SellOrderTest::SetUp();
  }
};

TEST_F(QuendaDeliveryDatesScreenshotTest, BothProposals) {
  // Six items give the grid distinct rows: item n is due 10 * n days after 1 March 2027, so item 1
  // on 11 March and item 6 on 30 April. Each has a budget lead time of 15 days, so the second
  // proposal shows one date in every row, counted from the day of the run.
  conn().execute_script(
      "UPDATE Customer SET cust_alia = 'CLIENTE UM' WHERE cust_pkey = 'C1';"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_cust_fkey) VALUES"
      " ('O1', '0000000100', '001', 'C1');"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_bar__code,"
      " seli_prod_desc, seli_prod_unit, seli_qty, seli_deli_date, seli_joke_numeric_02)"
      " SELECT 'I' || n, 'O1', n, 'COD-' || n, 'Produto de descrição longa número ' || n, 'UN',"
      " n, DATE '2027-03-01' + 10 * n, 15 FROM generate_series(1, 6) n;");
  // Declared before the dialog, so it is destroyed after it.
  ui_qt::QtHost qt;
  frmPedVenda_DataEntrega_QUENDA dialog;
  dialog.Load();
  dialog.VoqLoad("0000000100", "");
  dialog.Show();
  // A failed save is recorded without ending the test, so the second picture is still attempted
  // and the dialog unloaded.
  EXPECT_TRUE(ui_qt::testing::save_screenshot(
      qt, dialog, nullptr, QStringLiteral("frmPedVenda_DataEntrega_QUENDA.png")));
  dialog.optPrazo_Originais.user_click();
  EXPECT_TRUE(ui_qt::testing::save_screenshot(
      qt, dialog, nullptr, QStringLiteral("frmPedVenda_DataEntrega_QUENDA_orcamento.png")));
  dialog.Unload();
}

}  // namespace
}  // namespace custom
