// The voucher screen opened from its menu command inside the main window, its cancel and
// billing dialogs, and the direct-sale product form, drawn by the desktop renderer: pictures
// to look at under X in form-screenshots/.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "sales/screens/direct_sale/frm_DirectSell.h"
#include "sales/screens/sales_commands.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"
#include "sales/screens/vouchers/frmBuyer_Account.h"
#include "sales/screens/vouchers/frmBuyer_Account_Cancel.h"
#include "sales/screens/vouchers/frmBuyer_Account_Close.h"
#include "sales/tests/sales_flow_fixture.h"
#include "shell/commands/command_providers.h"
#include "shell/screens/menu/mdiMain.h"

namespace sales::test {
namespace {

// Produces pictures of the voucher screens with the Qt host in place of the test host. One test
// fills the database, opens the voucher screen through its menu command and then shows the dialogs
// and the direct-sale form one after another, saving a picture of each. The checks cover the
// number of vouchers listed and that the pictures were saved, not how they look. The order matters
// at both ends: data and commands come before the main window, and the test host is put back
// before the Qt host goes away.
class VouchersScreenshotTest : public SalesFlowTest {
 protected:
  // Qt allows no widget before its application object exists, so this call comes ahead of the base
  // set-up.
  void SetUp() override {
    ui_qt::testing::test_application();
    SalesFlowTest::SetUp();
  }
};

TEST_F(VouchersScreenshotTest, VoucherScreenDialogsAndDirectSaleForm) {
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_vale)"
      " VALUES ('VALE', '9', 'VALE DE CLIENTE', 'S', 1);"
      "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('010007', '0007',"
      " 'Metalúrgica Sete');"
      "INSERT INTO Unit_Measure (unme_pkey, unme_desc) VALUES ('UN', 'UNIDADE') ON CONFLICT DO"
      " NOTHING;"
      "UPDATE Fiscal_Series SET seri_inativo = 0;");
  Marn_Generic::SaveSetting("FACTORY_DEFAULT", "S", "010007", "", "VoqMarn");
  std::string first;
  // Three vouchers for two customers give the list something to show. Each has two items of 12 at
  // 7,35, that is 88,20 an item and 176,40 a voucher, due in one installment after 30 days.
  for (const char* customer : {"C1", "C2", "C1"}) {
    Cls_Buyer_Account v;
    v.buac_cust_fkey = customer;
    v.Buac_Moty_Fkey = "VALE";
    v.buac_sell_fkey = "S1";
    v.Buac_Buye_Name = "José da Silva";
    for (const char* p : {"P1", "P2"}) {
      Cls_Buyer_Account_Iten i;
      i.Buai_Prod_Fkey = p;
      i.Buai_Qty = 12;
      i.Buai_Unit_Pric = 7.35;
      i.Buai_Almx_Fkey = "A1";
      v.Add_Item(i);
    }
    Cls_Buyer_Account_ToReceive t;
    t.Buto_Days = 30;
    t.Buto_Perc = 100;
    v.Add_ToReceive(t);
    std::string key;
    ASSERT_TRUE(v.Save(key));
    // The key of the first voucher is kept for the cancel and billing dialogs below.
    if (first.empty()) first = key;
  }
  // The provider has to be added before the main window is built, since the voucher command is
  // looked up there by name and called without a check.
  shell::add_command_provider(&sales::add_sales_commands);
  // Declared before the main window, so that the window is destroyed first and its host after it.
  ui_qt::QtHost qt;
  auto main = std::make_unique<mdiMain>();
  core::register_main_window(main.get());
  main->Show();
  if (ui_qt::FormView* view = qt.view(*main))
    view->window()->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  (*main->commands().find("CALL_Fat_Vales"))();
  // This is the shared instance from the form registry, so the picture shows the form the command
  // opened.
  auto& screen = Forms().get<vouchers::frmBuyer_Account>();
  screen.cmdRefreshGrid_Click();
  EXPECT_EQ(screen.rptVales.ItemCount(), 3);
  EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, screen, main.get(),
                                              QStringLiteral("frmBuyer_Account.png")));
  {
    vouchers::frmBuyer_Account_Cancel cancel;
    cancel.Load();
    cancel.VoqLoad(first);
    cancel.Show();
    EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, cancel, nullptr,
                                                QStringLiteral("frmBuyer_Account_Cancel.png")));
    cancel.Unload();
  }
  {
    vouchers::frmBuyer_Account_Close close;
    close.Load();
    // Under cash-desk control: the payment chooser of the installments stands out.
    close.Controlar_Caixa = true;
    // The plan splits the voucher's pending balance into two halves, one at once and one after 30
    // days.
    close.Fill(vouchers::pending_rows(Session().Connection(), {first}), {{0, 50}, {30, 50}}, "001");
    close.Show();
    EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, close, nullptr,
                                                QStringLiteral("frmBuyer_Account_Close.png")));
    // The second tab of the same dialog gets a picture of its own.
    close.tabFechamento.SetTab(1);
    EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, close, nullptr,
                                                QStringLiteral("frmBuyer_Account_Close_2.png")));
    close.Unload();
  }
  {
    direct_sale::frm_DirectSell form;
    form.Load();
    form.ShowFactory(true);
    form.txtDesc_Prod.SetText("Suporte de aço sob medida");
    form.Show();
    EXPECT_TRUE(
        ui_qt::testing::save_screenshot(qt, form, nullptr, QStringLiteral("frm_DirectSell.png")));
    form.Unload();
  }
  screen.Unload();
  // The registration is a plain pointer, so it is cleared before the window it points to is
  // unloaded and destroyed.
  core::register_main_window(nullptr);
  try {
    main->Unload();
  } catch (...) {
    // Closing the main window ends the program, which the desktop reports by throwing.
  }
  ui_qt::testing::settle();
  // The Qt host is local to this test, while the fixture's tear-down still follows; the fixture's
  // own host has to be current again by then.
  ui::set_host(&host);
}

}  // namespace
}  // namespace sales::test
