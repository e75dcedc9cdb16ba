// The supplier XML import as a user sees it on the desktop renderer inside the main window: a
// signed NF-e opened on the import form, and the inbound document it filled; the pictures are
// saved to form-screenshots/.
#include <gtest/gtest.h>

#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "purchasing/inbound/xml_import/staging/nfe_staging.h"
#include "purchasing/screens/inbound/commands/inbound_nfe_fill.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"
#include "purchasing/tests/xml_import_fixture.h"
#include "shell/screens/menu/mdiMain.h"

namespace purchasing::test {
namespace {

// Prepares two products, their supplier references and an NF-e whose two items use those reference
// codes. Item 000123 belongs to P1, while B-9 is both the supplier's code and the product key.
class XmlImportScreenshotTest : public XmlImportTest {
 protected:
  void SetUp() override {
    // Qt needs its application object before any widget exists, so this comes ahead of the rest of
    // the setup.
    ui_qt::testing::test_application();
    XmlImportTest::SetUp();
    grant_form_rights({"MNU_ESTOQUE_FIIN", "frm_Fiscal_Document_In", "HIEDP"});
    product("P1", "PARAFUSO SEXTAVADO", "2", "84713012", "PC");
    product("B-9", "PORCA", "2");
    reference("P1", "000123");
    reference("B-9", "B-9");
    nfe_.items = {{"000123", "PARAFUSO SEXTAVADO 'A'"},
                  {"B-9", "PORCA M8", "UN", "3.5000", "2.0000"}};
  }
  NfeXml nfe_;
};

TEST_F(XmlImportScreenshotTest, ASignedNfeOpenedAndTheDocumentItFilled) {
  const std::string path = write("nota.xml", nfe_.text());
  ui_qt::QtHost qt;
  // Declared after the Qt host, so it is destroyed before it. Registering it makes it the
  // program's main window for the forms opened below.
  auto main = std::make_unique<mdiMain>();
  core::register_main_window(main.get());
  main->Show();
  {
    xml_import::frm_Fiscal_Document_In_XML form;
    form.set_Modo_Emitente(1);
    form.set_Origem_Importacao(0);
    form.Show();
    ASSERT_TRUE(form.Open_File(path, "nota.xml"));
    EXPECT_EQ(form.txtChave_Acesso.Text(), nfe_.key());
    EXPECT_TRUE(
        ui_qt::testing::save_screenshot(qt, form, nullptr, "frm_Fiscal_Document_In_XML.png"));
    form.Unload();
  }
  // Stages the file directly, so the second half does not depend on what the import form did. The
  // updates that follow give the staged items their product keys and movement type before the
  // document is filled.
  const auto staged = xml_import::stage_nfe_file(conn(), path);
  ASSERT_TRUE(staged.ide_id) << staged.error;
  conn().execute("UPDATE NFE_Prod SET prod_pkey = prod_cProd WHERE prod_cProd = 'B-9'");
  conn().execute("UPDATE NFE_Prod SET prod_pkey = 'P1' WHERE prod_cProd = '000123'");
  conn().execute("UPDATE NFE_Prod SET moty_pkey = '011102'");
  {
    inbound::frm_Fiscal_Document_In& doc_form = Forms().get<inbound::frm_Fiscal_Document_In>();
    doc_form.Show();
    // This is a copy of the form's document. The fill changes the copy, and the form shows the
    // result only after show_imported_header receives it.
    inbound::InboundDocument doc = doc_form.document();
    const auto filled = inbound::Preenche_Nota_XML(conn(), doc, *staged.ide_id, "01000007", "",
                                                   "nota.xml", path, {});
    ASSERT_TRUE(filled.filled);
    doc_form.show_imported_header(doc);
    EXPECT_EQ(doc_form.txtCode.Text(), "0000001234");
    EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, doc_form, main.get(),
                                                "frm_Fiscal_Document_In_do_xml.png"));
    Forms().unload<inbound::frm_Fiscal_Document_In>();
  }
  // The registration is withdrawn first, so nothing can reach the window through it while it
  // closes.
  core::register_main_window(nullptr);
  try {
    main->Unload();
  } catch (...) {
    // Closing the main window ends the program, which the desktop reports by throwing.
  }
  // Lets outstanding events finish while the host is still set, then detaches the host before the
  // local object goes out of scope; otherwise the global pointer would outlive it.
  ui_qt::testing::settle();
  ui::set_host(nullptr);
}

}  // namespace
}  // namespace purchasing::test
