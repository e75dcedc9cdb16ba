// The RPS sending screen and the Vinhedo remittance screen as a user sees them on the desktop
// renderer inside the main window, each with a few documents; the pictures are saved to
// form-screenshots/.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_NFSE_Vinhedo.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_RPS.h"
#include "invoicing/tests/nfse_test_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "shell/screens/menu/mdiMain.h"

namespace invoicing::nfse::test {
namespace {

class NfseScreenshotTest : public NfseTest {
 protected:
  void SetUp() override {
    ui_qt::testing::test_application();
    NfseTest::SetUp();
  }
  template <class F>
  void shoot(ui_qt::QtHost& qt, mdiMain& main, const char* name) {
    F& form = Forms().get<F>();
    form.Show();
    EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, form, &main, name));
    Forms().unload<F>();
  }
};

TEST_F(NfseScreenshotTest, TheRpsAndRemittanceScreensWithDocuments) {
  series("S1", "GINFES");
  series("S2", "VINHEDO", "002");
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    document({.key = "R" + n, .rps = 100 + i, .number = "000000010" + n, .batch = i % 3});
    document({.key = "V" + n, .series = "S2", .rps = i, .site = "002", .batch = i % 2});
  }
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_recibo = '4567', fiou_nfe_lote_numero = '987',"
      " fiou_nfe_situacao = 'E160 - Informe a inscrição municipal do prestador.'"
      " WHERE fiou_pkey IN ('R2', 'V2')");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_datetime = '2024-03-06'"
      " WHERE fiou_pkey IN ('V2', 'V3')");
  ui_qt::QtHost qt;
  auto main = std::make_unique<mdiMain>();
  core::register_main_window(main.get());
  main->Show();
  shoot<frmFaturamento_Envio_RPS>(qt, *main, "frmFaturamento_Envio_RPS_lista.png");
  shoot<frmFaturamento_Envio_NFSE_Vinhedo>(qt, *main,
                                           "frmFaturamento_Envio_NFSE_Vinhedo_lista.png");
  core::register_main_window(nullptr);
  try {
    main->Unload();
  } catch (...) {
    // Closing the main window ends the program, which the desktop reports by throwing.
  }
  ui_qt::testing::settle();
}

}  // namespace
}  // namespace invoicing::nfse::test
