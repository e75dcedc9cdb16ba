// The sales flow screen with budgets and orders listed, drawn by the desktop renderer inside
// the main window, one picture per folder and page to look at under X:
// form-screenshots/frmFluxoVendas_New_listado_N.png.
#include <gtest/gtest.h>

#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/tests/sales_flow_fixture.h"
#include "shell/screens/menu/mdiMain.h"

namespace sales::test {
namespace {

class SalesFlowScreenshotTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    ui_qt::testing::test_application();
    SalesFlowTest::SetUp();
  }
};

TEST_F(SalesFlowScreenshotTest, BudgetsAndOrdersListed) {
  for (int n = 1; n <= 6; ++n) {
    const std::string k = std::to_string(n);
    order("O" + k, "000000000" + k, n % 2 ? "C1" : "C2", n % 3 ? "S1" : "S3", n);
    item("O" + k + "-1", "O" + k, "P1", n * 2, 12.5, n == 2 ? "seli_criticidade = 1" : "");
    item("O" + k + "-2", "O" + k, "P2", n, 3.2);
    budget("B" + k, "000000010" + k, n % 2 ? "S1" : "S3");
  }
  ui_qt::QtHost qt;
  auto main = std::make_unique<mdiMain>();
  core::register_main_window(main.get());
  main->Show();
  {
    frmFluxoVendas_New& f = Forms().get<frmFluxoVendas_New>();
    f.Show();
    f.cboMovimentType.SetListIndex(0);
    int shot = 0;
    const auto grab = [&] {
      EXPECT_TRUE(ui_qt::testing::save_screenshot(
          qt, f, main.get(), QStringLiteral("frmFluxoVendas_New_listado_%1.png").arg(++shot)));
    };
    f.cmdRefreshGrid_Click(0);
    EXPECT_EQ(f.orc.rptSint.Records().Count(), 6);
    grab();
    f.orc.tabSub.SetTab(1);
    grab();
    f.cmdFiltros_Click(0);
    grab();
    f.cmdFiltros_Click(0);
    f.tabFluxo.SetTab(frmFluxoVendas_New::kTabPedido);
    f.cmdRefreshGrid_Click(1);
    EXPECT_EQ(f.ped.rptSint.Records().Count(), 6);
    grab();
    f.ped.tabSub.SetTab(1);
    grab();
    f.cmdFiltros_Click(1);
    grab();
    f.tabFluxo.SetTab(frmFluxoVendas_New::kTabCRM);
    grab();
    f.Unload();
  }
  core::register_main_window(nullptr);
  try {
    main->Unload();
  } catch (...) {
    // Closing the main window ends the program, which the desktop reports by throwing.
  }
  ui_qt::testing::settle();
  ui::set_host(&host);
}

}  // namespace
}  // namespace sales::test
