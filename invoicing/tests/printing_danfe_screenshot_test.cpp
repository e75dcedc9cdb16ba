// The DANFE of an authorised NF-e as a user sees it: previewed by the desktop renderer inside
// the main window (the picture saved to form-screenshots/), with its PDF copy written by the
// real page output beside the authorised XML and copied there too.
#include <gtest/gtest.h>

#include "core/screens/forms/main_window_services.h"
#include "invoicing/printing/nota_fiscal_print.h"
#include "invoicing/tests/printing_fixture.h"
#include "platform/ui/host.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "shell/screens/menu/mdiMain.h"

namespace invoicing::printing::test {
namespace {

// The key goes into the document row and into the name of the expected PDF, so both have to come
// from this one constant.
constexpr const char* kKey = "35260112345678000199550010000001231000001234";

// Runs the print against the real desktop host and page output, on a document filled well enough
// to be looked at.
class PrintingDanfeScreenshotTest : public PrintingTest {
 protected:
  void SetUp() override {
    // The Qt application has to exist before anything of Qt is used, so it comes ahead of the base
    // set-up.
    ui_qt::testing::test_application();
    PrintingTest::SetUp();
    // Registered after the base set-up, so nothing done there can take the place of the real page
    // output.
    ui_qt::register_page_output();
    // The amounts agree with each other, so the picture shows a believable document. 40 bags at
    // 32.50 and 10 at 23.00 give 1,300 + 230 = 1,530; the ICMS of the items, 234 + 41.40, gives
    // the 275.40 of the header; and two titles of 765 make up the total. A change to one of them
    // needs the others changed with it.
    conn().execute_script(
        "UPDATE Site SET site_desc = 'Comercial Exemplo Ltda', site_addr = 'Avenida Brasil',"
        " site_numb = '1500', site_neib = 'Centro', site_city = 'Campinas/SP', site_zip ="
        " '13010-000', site_docu_01 = '12345678000199', site_docu_02 = '244.555.666.777'"
        " WHERE site_site = '001';"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('1', '55');"
        "INSERT INTO Customer (cust_pkey) VALUES ('C1') ON CONFLICT DO NOTHING;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_site, fiou_date,"
        " fiou_out__date, fiou_docu_numb, fiou_nfe_chave_acesso, fiou_nfe_protocolo,"
        " fiou_nfe_protocolo_datetime, fiou_cust_fkey, fiou_cust_desc, fiou_cust_docu_01,"
        " fiou_deli_adrr, fiou_deli_numb, fiou_deli_neib, fiou_deli_city, fiou_deli_stat,"
        " fiou_deli_zip, fiou_bill_adrr, fiou_bill_numb, fiou_bill_neib, fiou_bill_city,"
        " fiou_bill_stat, fiou_prod_valu, fiou_valu, fiou_tax1_basi_valo, fiou_tax1_valu,"
        " fiou_memo) VALUES ('NF1', '1', '001', '2026-01-15', '2026-01-15', '0000000123',"
        " '" +
        std::string(kKey) +
        "', '135260000012345', '2026-01-15 10:20:30', 'C1',"
        " 'Construtora Horizonte S.A.', '98765432000110', 'Rua das Flores', '250',"
        " 'Jardim América', 'Sorocaba', 'SP', '18040-000', 'Rua A', '10', 'Centro', 'Campinas',"
        " 'SP', 1530, 1530, 1530, 275.40, 'Pedido entregue em duas etapas.');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_fisc_clas) VALUES"
        " ('##00000000000001', 'CIM-50', '25232910'), ('##00000000000002', 'ARG-20',"
        " '32145010') ON CONFLICT DO NOTHING;"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ,"
        " fiot_prod_fkey, fiot_prod_alia, fiot_prod_desc, fiot_prod_unit, fiot_qty,"
        " fiot_unit_pric, fiot_icms_valor, fiot_prod_trib_situ_a, fiot_prod_trib_situ,"
        " fiot_clas_fkey) VALUES"
        " ('I1', 'NF1', '001', '##00000000000001', 'CIM-50', 'Cimento CP-II 50 kg', 'SC', 40,"
        " 32.5, 234, '0', '00', '5102'),"
        " ('I2', 'NF1', '002', '##00000000000002', 'ARG-20', 'Argamassa AC-I 20 kg', 'SC', 10,"
        " 23, 41.40, '0', '00', '5102');"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_orig_due__date,"
        " tore_valu) VALUES ('T1', 'NF1', '2026-02-14', 765), ('T2', 'NF1', '2026-03-16', 765);");
  }
};

TEST_F(PrintingDanfeScreenshotTest, TheDanfePreviewAndItsPdf) {
  // Declared before the main window, so the window is destroyed first and never outlives its host.
  ui_qt::QtHost qt;
  auto main = std::make_unique<mdiMain>();
  // The main window is registered and shown before the print, because the preview is to open
  // inside it.
  core::register_main_window(main.get());
  main->Show();
  const fs::path pdf = authorised() / (std::string(kKey) + "-procNFe.pdf");
  // The print takes this flag by reference and can change it, so it needs a variable and not a
  // literal.
  bool slips = false;
  Print_DANFE("NF1", slips, false, "", false);
  // Searches all forms of the host and keeps the last preview found, as the main window is among
  // them too.
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* form : qt.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "DANFE - PREVIEW");
  ASSERT_TRUE(fs::exists(pdf));
  // A PDF begins with the signature "%PDF"; finding it at position 0 shows that a real document
  // was written and not just a file of that name.
  EXPECT_EQ(read(pdf).rfind("%PDF", 0), 0u);
  EXPECT_EQ(scalar("SELECT fiou_nfe_danfe FROM Fiscal_Document_Out"), "1");
  fs::create_directories(VOQ_FORM_SCREENSHOTS);
  // Overwriting lets the test run again over the picture folder of an earlier run.
  fs::copy_file(pdf, fs::path(VOQ_FORM_SCREENSHOTS) / "DANFE_R10.pdf",
                fs::copy_options::overwrite_existing);
  EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, *preview, main.get(), "DANFE_R10_preview.png"));
  // The order matters on the way out: the preview inside the window is closed first, and then the
  // window is unregistered so that nobody can reach it while it unloads.
  frmPreview_Crystal::close_all();
  core::register_main_window(nullptr);
  try {
    main->Unload();
  } catch (...) {
    // Closing the main window ends the program, which the desktop reports by throwing.
  }
  // Pending events are worked off while the desktop host still exists.
  ui_qt::testing::settle();
  // The desktop host is local to this test and is destroyed at its end, so the fixture's own host
  // is put back for the tear-down.
  ui::set_host(&host);
}

}  // namespace
}  // namespace invoicing::printing::test
