// The kardex screen with a product's ledger, reservations, lots and chart, drawn by the desktop
// renderer inside the main window, one picture per page to look at under X:
// form-screenshots/frmKardex_N.png.
#include <gtest/gtest.h>

#include <string>

#include "core/screens/forms/main_window_services.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/testing/support.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "shell/screens/menu/mdiMain.h"
#include "stock/kardex/tests/kardex_fixture.h"

namespace stock::test {
namespace {

class KardexScreenshotTest : public KardexTest {
 protected:
  void SetUp() override {
    // Qt needs its application object before any widget exists, so this comes ahead of the
    // fixture's own set-up.
    ui_qt::testing::test_application();
    KardexTest::SetUp();
  }
};

TEST_F(KardexScreenshotTest, EveryPageWithData) {
  // Days 3, 6, 9 and 12 post 4 of type 010002; the other eight days post 10 of type 010001.
  for (int d = 1; d <= 12; ++d) post(d % 3 ? "010001" : "010002", d % 3 ? 10 : 4, at(d));
  // One posting in W2 gives the sheet of every warehouse something that the sheet of one warehouse
  // lacks; 2 April still falls inside the period set below.
  post("010001", 6, vb::DateTime::from_parts(2026, 4, 2, 10, 0, 0), "W2");
  conn().execute(
      "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_saldo, lote_validade) VALUES"
      " ('P1', 'L-2026-01', 5, '2026-12-31'), ('P1', 'L-2026-02', 3, NULL);"
      "INSERT INTO Stock_Lock (stol_stoc_fkey, stol_qty, stol_regi_date, stol_comp_name)"
      " SELECT stoc_pkey, 2, '2026-03-10', 'ESTACAO1' FROM Stock WHERE stoc_almx_fkey = 'W1'");
  ui_qt::QtHost qt;
  auto main = std::make_unique<mdiMain>();
  core::register_main_window(main.get());
  main->Show();
  {
    frmKardex& f = open();
    f.drgPeriodo.SetStartDate(at(1));
    f.drgPeriodo.SetEndDate(vb::DateTime::from_parts(2026, 4, 30));
    f.chkCores.SetValue(ui::vbChecked);
    f.cmdRefreshGrid_Click();
    for (int page = 0; page < 4; ++page) {
      // Tabs count from 0 and the pictures from 1, so tab 0 is saved as frmKardex_1.png.
      f.tabKardex.SetTab(page);
      EXPECT_TRUE(ui_qt::testing::save_screenshot(
          qt, f, main.get(), QStringLiteral("frmKardex_%1.png").arg(page + 1)));
    }
    // The kardex sheet of one warehouse and of every warehouse, previewed.
    ui_qt::register_page_output();
    // The setting is pointed at the report layouts in the source tree before the first print; the
    // value ends in a slash.
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                   {db::Value(voq::test::source_path("stock/reports") + "/")});
    for (const char* warehouse : {"Principal", frmKardex::kAll}) {
      f.cboAlmoxarifado.user_select(warehouse);
      f.cmdRefreshGrid_Click();
      f.cmdPrint_Ficha_Click();
      frmPreview_Crystal* preview = nullptr;
      // The preview is found by type among the host's open forms, and the last visible one wins.
      for (ui::Form* form : qt.forms())
        if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
      ASSERT_NE(preview, nullptr);
      EXPECT_TRUE(ui_qt::testing::save_screenshot(
          qt, *preview, main.get(),
          QString::fromStdString(std::string("kardex_sheet_") +
                                 (warehouse == frmKardex::kAll ? "all" : "one") + ".png")));
      // Closing the previews here keeps the second pass from picking up the first warehouse's
      // sheet.
      frmPreview_Crystal::close_all();
    }
    f.Unload();
  }
  // The registration holds a raw pointer, so it is cleared before the unique_ptr destroys the
  // window at the end of the test.
  core::register_main_window(nullptr);
}

}  // namespace
}  // namespace stock::test
