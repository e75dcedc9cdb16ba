// The invoice console as a user sees it on the desktop renderer inside the main window, once
// with its document list, once with its item list and once on the chart of the period; the
// pictures are saved to form-screenshots/.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "invoicing/tests/invoice_console_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "shell/screens/menu/mdiMain.h"

namespace invoicing::test {
namespace {

class ConsoleScreenshotTest : public InvoiceConsoleTest {
 protected:
  void SetUp() override {
    ui_qt::testing::test_application();
    InvoiceConsoleTest::SetUp();
  }
};

TEST_F(ConsoleScreenshotTest, TheDocumentItemAndChartTabs) {
  for (int i = 1; i <= 12; ++i) {
    const std::string key = "D" + std::to_string(i);
    doc({.key = key,
         .number = "00000001" + std::to_string(10 + i),
         .date = vb::DateTime::from_parts(2024, 1 + i % 3, 5 + i, 10, 0, 0),
         .moty = i % 5 == 0 ? "DEVOL" : "VENDA",
         .value = 100.0 * i});
    item(key, key + "-1", "P1", i, 12);
    item(key, key + "-2", "P2", 2, 4);
  }
  ui_qt::QtHost qt;
  auto main = std::make_unique<mdiMain>();
  core::register_main_window(main.get());
  main->Show();
  frmManutNF& console = Forms().get<frmManutNF>();
  console.Show();
  console.dtrPeriodo.SetStartDate(vb::DateTime::from_parts(2024, 1, 1));
  console.dtrPeriodo.SetEndDate(vb::DateTime::from_parts(2024, 3, 31));
  const auto shoot = [&](const char* name) {
    EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, console, main.get(), name));
  };
  console.cmdRefreshGrid_Click();
  EXPECT_EQ(console.rptNF.Records().Count(), 12);
  shoot("frmManutNF_sintetico.png");
  console.tabNF.user_select_tab(frmManutNF::kTabAnalitico);
  EXPECT_EQ(console.rptNF_Anal.Records().Count(), 24);
  shoot("frmManutNF_analitico.png");
  console.tabNF.user_select_tab(frmManutNF::kTabGraficos);
  console.cboGrafico.SetListIndex(1);
  console.cboChart.SetListIndex(1);
  shoot("frmManutNF_graficos.png");
  console.tabNF.user_select_tab(frmManutNF::kTabConsultas);
  shoot("frmManutNF_consultas.png");

  Forms().unload<frmManutNF>();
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
}  // namespace invoicing::test
