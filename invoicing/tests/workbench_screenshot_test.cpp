// The workbench as a user sees it once a released order was invoiced and its NF-e authorised
// through the companion simulator: the flow runs headless, then the desktop renderer draws the
// workbench inside the main window and the picture is saved to form-screenshots/.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmWork.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "invoicing/tests/workbench_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui/host.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "shell/screens/menu/mdiMain.h"

namespace invoicing::test {
namespace {

class WorkbenchScreenshotTest : public WorkbenchNfeTest {
 protected:
  void SetUp() override {
    ui_qt::testing::test_application();
    WorkbenchNfeTest::SetUp();
  }
};

TEST_F(WorkbenchScreenshotTest, TheAuthorisedInvoiceOnTheWorkbench) {
  const std::string order = sold({{"P1", 2}, {"P2", 1}});
  frmFaturamento& form = open();
  form.tabPedidos.user_select_tab(1);
  form.cmdRefreshGrid_NF.user_click();
  select(form, order);
  host.answer("Confirma o faturamento deste(s) pedido(s) e geração do documento fiscal?",
              ui::vbYes);
  form.CommandBars_NF.user_execute(30);
  host.answer("Confirma geração e transmissão da Nota Fiscal Eletrônica?", ui::vbYes);
  host.answer(ui::vbOK);  // "NF-e Autorizada"
  host.on_modal<frmWork>([](frmWork& w) {
    while (w.loaded()) w.tmrContagem.Tick();
  });
  form.CommandBars_NF.user_execute(60);
  ASSERT_EQ(form.rptFaturamento.Records().Count(), 1);
  ASSERT_EQ(text(form.rptFaturamento.Records().Record(0), kColStatus), "NF-e com DANFE Pendente");

  // The workbench opened again on the desktop renderer, in the main window, and refreshed.
  Forms().unload<frmFaturamento>();
  {
    ui_qt::QtHost qt;
    auto main = std::make_unique<mdiMain>();
    core::register_main_window(main.get());
    main->Show();
    frmFaturamento& shown = Forms().get<frmFaturamento>();
    shown.Show();
    shown.tabPedidos.SetTab(1);
    shown.cmdRefreshGrid_NF_Click();
    ASSERT_EQ(shown.rptFaturamento.Records().Count(), 1);
    EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, shown, main.get(),
                                                "frmFaturamento_nfe_autorizada.png"));
    Forms().unload<frmFaturamento>();
    core::register_main_window(nullptr);
    try {
      main->Unload();
    } catch (...) {
      // Closing the main window ends the program, which the desktop reports by throwing.
    }
    ui_qt::testing::settle();
  }
  ui::set_host(&host);
}

}  // namespace
}  // namespace invoicing::test
