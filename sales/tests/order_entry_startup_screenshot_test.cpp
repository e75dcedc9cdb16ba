// The entry form filled in as a user leaves it (customer, seller, two lines, a typed plan of
// two installments), drawn by the desktop renderer inside the main window, one picture per
// page to look at under X: form-screenshots/frmPedVenda_preenchido_aba_N.png.
#include <gtest/gtest.h>

#include <string>

#include "core/screens/forms/main_window_services.h"
#include "platform/ui/constants.h"
#include "platform/ui/host.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "sales/tests/order_entry_fixture.h"
#include "shell/screens/menu/mdiMain.h"

namespace sales::test {
namespace {

class OrderEntryScreenshotTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    ui_qt::testing::test_application();
    OrderEntryTest::SetUp();
  }
};

TEST_F(OrderEntryScreenshotTest, TheFilledOrderOnEveryPage) {
  ui_qt::QtHost qt;
  auto main = std::make_unique<mdiMain>();
  core::register_main_window(main.get());
  main->Show();
  {
    auto f = open_form(2);
    fill_header(*f, "");
    f->Show();
    add_line(*f, "P1", 2, 100);
    add_line(*f, "P2", 3, 50);
    f->optDET_Cond_Customizada.SetValue(true);
    f->tabPedido_Orcamento.SetTab(2);
    // Count, days, date and amount typed with Enter between them, twice.
    f->txtDuplicatas_Parcelas.SetFocus();
    f->txtDuplicatas_Parcelas.SetText("");
    f->user_type("2\r");
    for (const char* days : {"30", "60"}) {
      f->txtDuplicatas_Dias.SetText("");
      f->user_type(std::string(days) + "\r\r\r");
    }
    ASSERT_EQ(f->rptDuplicatas.Records().Count(), 2);
    for (int page : {0, 1, 2, 3, 4}) {
      f->tabPedido_Orcamento.SetTab(page);
      EXPECT_TRUE(ui_qt::testing::save_screenshot(
          qt, *f, main.get(), QStringLiteral("frmPedVenda_preenchido_aba_%1.png").arg(page + 1)));
    }
    f->Unload();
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
