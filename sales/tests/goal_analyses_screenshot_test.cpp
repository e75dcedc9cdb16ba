// The goals folder of the sales flow screen with each analysis filled, drawn by the desktop
// renderer inside the main window, one picture per analysis to look at under X:
// form-screenshots/frmFluxoVendas_New_metas_<presentation>.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/screens/forms/main_window_services.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "sales/tests/goal_analyses_fixture.h"
#include "shell/screens/menu/mdiMain.h"

namespace sales::test {
namespace {

// Adds a real Qt application to the goals fixture. Rows and helpers such as order, item, budget
// and goals_tab are inherited, so a change there also changes these pictures.
class GoalAnalysesScreenshotTest : public GoalsTabTest {
 protected:
  void SetUp() override {
    // The application has to exist before the base set-up, because Qt aborts when a widget is
    // created without one.
    ui_qt::testing::test_application();
    GoalsTabTest::SetUp();
  }
};

TEST_F(GoalAnalysesScreenshotTest, EachAnalysisFilled) {
  // The invoices below are dated the 10th of January to June 2024, so with the clock at 15 June
  // 2024 the newest is five days old and none lies in the future. Moving this date means moving
  // those rows with it.
  voq::test::ClockPin pin(vb::DateTime::from_parts(2024, 6, 15, 9, 0, 0), {&conn()});
  Marn_Generic::SaveSetting("SELLER_META_1_NOME", "S", "Bronze", "", "VoqMarn");
  Marn_Generic::SaveSetting("SELLER_META_2_NOME", "S", "Prata", "", "VoqMarn");
  Marn_Generic::SaveSetting("SELLER_META_3_NOME", "S", "Ouro", "", "VoqMarn");
  Marn_Generic::SaveSetting("CUSTOMER_META_1_NOME", "S", "Volume", "", "VoqMarn");
  // Six invoices with two items each come from generate_series. For n = 3 that is N3 of 10 March,
  // customer C2 (odd n), seller S3 (multiple of 3), with N3-1 of quantity 3 and N3-2 of quantity
  // 6, both sold at 40 + 15 = 55 and bought at 30.
  conn().execute_script(
      "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F1', 'Metalúrgica Acme');"
      "UPDATE Product SET prod_fact_fkey = 'F1';"
      "UPDATE Seller SET sell_meta_markup = 35, sell_meta_1 = 500, sell_meta_2 = 1000,"
      " sell_meta_3 = 2000, sell_meta_mes_1 = 1000, sell_meta_mes_2 = 1200, sell_meta_mes_3 ="
      " 1500, sell_meta_mes_4 = 1500, sell_meta_mes_5 = 1500, sell_meta_mes_6 = 2000,"
      " sell_meta_mes_7 = 2000, sell_meta_mes_8 = 2000, sell_meta_mes_9 = 2500,"
      " sell_meta_mes_10 = 2500, sell_meta_mes_11 = 3000, sell_meta_mes_12 = 3500;"
      "UPDATE Customer SET cust_code = right(cust_pkey, 1), cust_city = 'Curitiba', cust_stat ="
      " 'PR', cust_sell_fkey = 'S1', cust_meta_1_sell_1 = 800, cust_meta_2_sell_1 = 400;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_stat,"
      " fiou_moty_fkey, fiou_cust_fkey, fiou_sell_fkey) SELECT 'N' || n, lpad(n::text, 9, '0'),"
      " make_timestamp(2024, n, 10, 10, 0, 0), '4', '010001', CASE WHEN n % 2 = 0 THEN 'C1'"
      " ELSE 'C2' END, CASE WHEN n % 3 = 0 THEN 'S3' ELSE 'S1' END FROM generate_series(1, 6)"
      " n;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_bar__code, fiot_prod_desc, fiot_prod_unit, fiot_qty, fiot_unit_pric,"
      " fiot_prod_buy__pric) SELECT 'N' || n || '-' || k, 'N' || n, 'P' || k, '00000' || k,"
      " CASE k WHEN 1 THEN 'Parafuso sextavado' ELSE 'Porca' END, 'UN', n * k, 40 + n * 5, 30"
      " FROM generate_series(1, 6) n, generate_series(1, 2) k;");
  // Orders follow the invoices' rule for sellers but swap the customers: odd n goes to C1 here and
  // to C2 above. Order O3 therefore belongs to C1 and S3, with 6 of P1 at 42.5 and 3 of P2 at 30.
  for (int n = 1; n <= 6; ++n) {
    const std::string k = std::to_string(n);
    order("O" + k, "000000000" + k, n % 2 ? "C1" : "C2", n % 3 ? "S1" : "S3", n * 4);
    item("O" + k + "-1", "O" + k, "P1", n * 2, 12.5 + n * 10,
         "seli_prod_buy__pric = 15, seli_prod_unit = 'UN'");
    item("O" + k + "-2", "O" + k, "P2", n, 30, "seli_prod_buy__pric = 22, seli_prod_unit = 'UN'");
    // The prefix ends in 10 where the orders' ends in 00, so budget numbers run from 0000000101
    // and do not meet the orders' 0000000001 to 0000000006.
    budget("B" + k, "000000010" + k, n % 2 ? "S1" : "S3");
  }
  // Without a WHERE this fills all budget items present, so it has to come after the loop that
  // creates the budgets.
  conn().execute(
      "UPDATE Sell_Order_Budget_Iten SET sebi_prod_buy__pric = 70, sebi_prod_bar__code ="
      " '000001', sebi_prod_desc = 'Parafuso sextavado', sebi_prod_unit = 'UN'");

  ui_qt::QtHost qt;
  // Declared after the host, the window is destroyed before it when the test ends.
  auto main = std::make_unique<mdiMain>();
  // A plain pointer is registered while main keeps the ownership, which is why it is cleared again
  // before the window is unloaded.
  core::register_main_window(main.get());
  main->Show();
  // The whole 1,366 x 768 screen, as users keep the program (no window manager to maximise).
  if (ui_qt::FormView* view = qt.view(*main))
    view->window()->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  {
    // The two numbers go to goals_tab, and the presentation also names the picture, so two shots
    // with the same presentation would overwrite each other's file.
    struct Shot {
      int query, presentation;
      bool one_seller;
    };
    for (const Shot& s :
         {Shot{2, 210, false}, Shot{4, 410, true}, Shot{3, 340, false}, Shot{3, 370, false},
          Shot{3, 310, false}, Shot{2, 200, false}, Shot{1, 100, false}}) {
      SCOPED_TRACE(s.presentation);
      frmFluxoVendas_New& f = goals_tab(s.query, s.presentation);
      f.tabFluxo.SetTab(frmFluxoVendas_New::kTabCRM);
      // The search skips the first entry of the list and compares keys, not positions. If S1 is
      // missing, the selection stays as it was.
      if (s.one_seller)
        for (int i = 1; i < f.cboVendedor_Meta.ListCount(); ++i)
          if (f.cboVendedor_Meta.ItemKey(i) == "S1") f.cboVendedor_Meta.SetListIndex(i);
      // Refreshed after the seller is chosen, so that the report is filled under that choice.
      f.cmdRefreshGrid_Meta_Click();
      // An EXPECT lets the picture be saved and the form unloaded even when the report is empty;
      // an ASSERT would leave the test with the main window still registered.
      EXPECT_GT(f.rptMeta.Records().Count(), 0);
      EXPECT_TRUE(ui_qt::testing::save_screenshot(
          qt, f, main.get(),
          QStringLiteral("frmFluxoVendas_New_metas_%1.png").arg(s.presentation)));
      f.Unload();
    }
  }
  core::register_main_window(nullptr);
  try {
    main->Unload();
  } catch (...) {
    // Closing the main window ends the program, which the desktop reports by throwing.
  }
  ui_qt::testing::settle();
  // The Qt host is a local of this test, so the fixture's own host is made current again before
  // the local one goes out of scope.
  ui::set_host(&host);
}

}  // namespace
}  // namespace sales::test
