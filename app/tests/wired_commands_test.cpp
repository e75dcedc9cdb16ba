// Commands of earlier areas that open the features of later ones, through the services the
// program's start installs: the invoice console's labels, lots, CRM events and chart picture,
// the lot entry of the sales flow and of the inbound browse, the workbench's payment terms
// dialog, the requisitions' apportionment, the cash desk's transfer and the viewer's
// referenced-note search and cancellation XML.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "crm/screens/event_form/frmCRM_Follow_UP.h"
#include "finance/screens/banks/frmBank_Transfer.h"
#include "finance/screens/titles/dialogs/frmAccount_ToPay_Account.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/screens/manual_dialogs/referenced/frmBuscar_Nota_Fiscal_Referenciada.h"
#include "invoicing/screens/workbench/dialogs/workbench_dialog_access.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/tests/invoice_console_form_fixture.h"
#include "invoicing/viewer/reference_picker.h"
#include "platform/ui_qt/page_renderer.h"
#include "products/screens/labels/frmEtiquetas_New.h"
#include "purchasing/inbound/browse/inbound_browse_services.h"
#include "purchasing/screens/requisitions/frmBuyRequisition.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/screens/counter_sale/cash_desk/cash_desk_services.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento.h"
#include "stock/screens/lots/entry/frmLotes.h"

namespace {

using invoicing::frmManutNF;

class WiredCommandsTest : public invoicing::test::ConsoleFormTest {
 protected:
  // The base fixture runs first, so the program's services are installed last and hold for
  // anything both of them set.
  void SetUp() override {
    ConsoleFormTest::SetUp();
    app::install_program_services();
  }
  // Forces the control enabled, so a test depends on what the command does and not on the state
  // the form has left it in. An unknown id throws, which fails the test at once instead of
  // dereferencing null.
  ui::CommandBarControl& command(frmManutNF& form, int id) {
    ui::CommandBarControl* c = form.bar_control(id);
    if (c == nullptr) throw std::runtime_error("no command " + std::to_string(id));
    c->SetEnabled(true);
    return *c;
  }
  // The product's key doubles as its bar code and description, and a product already present is
  // kept, so several documents can share one. The item's key joins both keys, "D1" and "P1" giving
  // "D1P1", so each document and product pair is meant to be added once.
  void item(const std::string& document, const std::string& product, int quantity) {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ($1, $1, $1)"
        " ON CONFLICT DO NOTHING",
        {db::Value(product)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_sequ) VALUES ($1 || $2, $1, $2, $3, 1)",
        {db::Value(document), db::Value(product), db::Value(quantity)});
  }
};

// Each document has one item, with quantities 2, 3 and 4, so the row counts show that the dialog
// lists one row per item and not one per unit.
TEST_F(WiredCommandsTest, TheConsolesLabelsTakeTheMarkedDocumentsElseTheSelectedOne) {
  for (const char* d : {"D1", "D2", "D3"}) document(d, "1");
  item("D1", "P1", 2);
  item("D2", "P2", 3);
  item("D3", "P3", 4);
  frmManutNF& form = open();
  // The order matters: the rows land as D3, D1, D2, which the record indexes below rely on, and D2
  // ends up as the selected document.
  select_document(form, "D3");
  select_document(form, "D1");
  select_document(form, "D2");
  int rows = -1;
  host.on_modal<products::labels::frmEtiquetas_New>([&](products::labels::frmEtiquetas_New& f) {
    rows = f.rptEtiq.Records().Count();
    f.Hide();
  });
  form.CommandBars_Execute(command(form, 80));
  EXPECT_EQ(rows, 1);  // the selected document alone
  // D2 is both marked and selected, yet the expected count is 2: it isn't added a second time, and
  // the unmarked D3 stays out.
  form.rptNF.Records().Record(1).Item(frmManutNF::kColCheck).SetChecked(true);  // D1
  form.rptNF.Records().Record(2).Item(frmManutNF::kColCheck).SetChecked(true);  // D2
  host.on_modal<products::labels::frmEtiquetas_New>([&](products::labels::frmEtiquetas_New& f) {
    rows = f.rptEtiq.Records().Count();
    f.Hide();
  });
  form.CommandBars_Execute(command(form, 80));
  EXPECT_EQ(rows, 2);
}

TEST_F(WiredCommandsTest, TheConsolesLotsAndCrmEventsOpenOnTheSelectedDocument) {
  document("D1", "1");
  frmManutNF& form = open();
  select_document(form, "D1");
  // The date is written straight into the grid cell, and the lot dialog must show this same 5
  // March 2024 in its locked date field.
  form.rptNF.Records()
      .Record(0)
      .Item(frmManutNF::kColEmissao)
      .SetValue(vb::Variant(vb::DateTime::from_parts(2024, 3, 5)));
  bool lots = false;
  host.on_modal<stock::lots::frmLotes>([&](stock::lots::frmLotes& f) {
    lots = true;
    EXPECT_EQ(f.Caption(), "Identificação de Lotes nesta Nota Fiscal");
    EXPECT_FALSE(f.dtpData.Enabled());
    EXPECT_EQ(f.dtpData.Date(), vb::DateTime::from_parts(2024, 3, 5));
    f.Hide();
  });
  form.CommandBars_Execute(command(form, 27));
  EXPECT_TRUE(lots);

  int mode = 0, layout = 0;
  const auto crm = [&](frmCRM_Follow_UP& f) {
    mode = f.event_mode();
    layout = f.crm_layout();
    f.Hide();
  };
  host.on_modal<frmCRM_Follow_UP>(crm);
  form.CommandBars_Execute(command(form, 60));
  EXPECT_EQ(mode, 6);  // bound to the outgoing document, its events listed beside
  EXPECT_EQ(layout, 20);
  // A command could also end in a "not available" message, so no text shown during the test may
  // contain that wording.
  for (const std::string& text : host.dialog_texts())
    EXPECT_EQ(text.find("não está disponível"), std::string::npos) << text;
}

TEST_F(WiredCommandsTest, TheConsolesChartIsSavedAsAPicture) {
  ui_qt::register_page_output();
  frmManutNF& form = open();
  // The series has to exist before its points, which refer to it by index 0.
  form.chartGrafico.AddSeries("Faturamento");
  form.chartGrafico.AddPoint(0, "jan/24", 1500);
  form.chartGrafico.AddPoint(0, "fev/24", 900);
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "grafico").string();
  // Removes a picture left by an earlier run, which would otherwise satisfy the check below.
  std::filesystem::remove(path + ".png");
  // The chosen name has no extension; the save is expected to add ".png" to it.
  host.answer_file(path);
  form.cmdSaveChart_Click();
  std::ifstream png(path + ".png", std::ios::binary);
  ASSERT_TRUE(png) << "no picture written";
  // A PNG file starts with a non-text byte followed by the letters PNG, so the comparison skips
  // the first byte. The zeroed buffer makes a file that is too short fail the comparison.
  char signature[4] = {};
  png.read(signature, 4);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  // Left without a name: nothing is written.
  host.answer_file(std::nullopt);
  form.cmdSaveChart_Click();
}

TEST_F(WiredCommandsTest, TheSalesFlowAndTheInboundBrowseOpenTheLotEntryOnTheirDocument) {
  std::string caption;
  bool locked = false;
  host.on_modal<stock::lots::frmLotes>([&](stock::lots::frmLotes& f) {
    caption = f.Caption();
    locked = !f.dtpData.Enabled();
    f.Hide();
  });
  // The service is called directly, without opening the browse. It passes the document's date
  // along, and the dialog locks its date field.
  purchasing::inbound::browse::inbound_browse_services().inbound_lots(
      "FIIN1", vb::DateTime::from_parts(2024, 4, 2));
  EXPECT_EQ(caption, "Identificação de Lotes Recebidos nesta Nota Fiscal de Entrada");
  EXPECT_TRUE(locked);
  bool opened = false;
  host.on_modal<stock::lots::frmLotes>([&](stock::lots::frmLotes& f) {
    opened = true;
    EXPECT_TRUE(f.dtpData.Enabled());
    f.Hide();
  });
  // An order is passed by its key alone, with no date, so here the date field stays open for
  // entry.
  sales::flow::order_action_services().order_lots("V1");
  EXPECT_TRUE(opened);
}

TEST_F(WiredCommandsTest, TheWorkbenchRedefinesPaymentTermsInTheSaleClosingDialog) {
  invoicing::frmFaturamento workbench;
  const invoicing::workbench::PaymentTermsContext ctx =
      invoicing::WorkbenchDialogAccess::payment(workbench);
  // Stops the test here if no dialog was installed, since the call further down would have nothing
  // to run.
  ASSERT_TRUE(ctx.closing_dialog);
  bool shown = false;
  host.on_modal<sales::counter_sale::frmPedVenda_Balcao_Fechamento>(
      [&](sales::counter_sale::frmPedVenda_Balcao_Fechamento& d) {
        shown = true;
        // The total is the 250.0 passed in the request below; customer, seller and telephone must
        // be locked because only the payment terms may be redefined.
        EXPECT_EQ(d.Total, 250.0);
        EXPECT_FALSE(d.perDET_Customer.Enabled());
        EXPECT_FALSE(d.cboDET_Vendedor.Enabled());
        EXPECT_FALSE(d.txtTelefone.Enabled());
        d.cmdCancelar_Click();
      });
  std::vector<invoicing::workbench::PaymentRow> cash, term;
  // Cancelling must return false and leave both output lists empty, so the caller has no new terms
  // to apply.
  EXPECT_FALSE(ctx.closing_dialog({"V1", "C1", "S1", 250.0, 0.0}, cash, term));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(cash.empty() && term.empty());
}

TEST_F(WiredCommandsTest, OtherCommandsOpenTheirDialogs) {
  // The requisition's apportionment: percentages only, no value.
  bool shares = false;
  host.on_modal<frmAccount_ToPay_Account>([&](frmAccount_ToPay_Account& d) {
    shares = true;
    EXPECT_FALSE(d.txtValor.Visible());
    d.Hide();
  });
  purchasing::frmBuyRequisition requisition;
  requisition.Load();
  requisition.cmdAccount_Browse_Click();
  EXPECT_TRUE(shares);
  requisition.Unload();
  // The viewer's referenced note: the manual document's search.
  bool search = false;
  host.on_modal<invoicing::frmBuscar_Nota_Fiscal_Referenciada>(
      [&](invoicing::frmBuscar_Nota_Fiscal_Referenciada& d) {
        search = true;
        d.cmdFechar_Click();
      });
  // The getter returns a callable, hence the double call on the next line; closing the search
  // without a choice must give an empty result.
  ASSERT_TRUE(invoicing::viewer::reference_picker());
  EXPECT_FALSE(invoicing::viewer::reference_picker()());
  EXPECT_TRUE(search);
  // The cash desk's transfer between accounts, beside the workbench.
  sales::cash_desk::show_cash_screen("Transferencia");
  finance::banks::frmBank_Transfer* transfer = Forms().find<finance::banks::frmBank_Transfer>();
  ASSERT_NE(transfer, nullptr);
  EXPECT_TRUE(transfer->loaded());
  // The form instance is shared through Forms(), so it is unloaded here to keep it from staying
  // open after this test.
  Forms().unload<finance::banks::frmBank_Transfer>();
  for (const std::string& text : host.dialog_texts())
    EXPECT_EQ(text.find("não está disponível"), std::string::npos) << text;
}

TEST_F(WiredCommandsTest, TheCancellationXmlIsSavedUnderItsStoredName) {
  document("D1", "N");
  // The stored name has a space on each side, while the file is looked for as "123-can.xml", so
  // the name must be trimmed before it is joined to the folder.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_canc_xml_filename = ' 123-can.xml ',"
      " fiou_nfe_canc_xml = '<procEventoNFe/>' WHERE fiou_pkey = 'D1'");
  const std::string folder = ::testing::TempDir() + "/";
  // Clears a file from an earlier run, so the one read below was written by this call.
  std::filesystem::remove(folder + "123-can.xml");
  ASSERT_TRUE(fiscal::Cls_NotaFiscal::Get_Cancel_XML_File("D1", folder));
  std::ifstream in(folder + "123-can.xml");
  std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searches for the stored element instead of comparing the whole text, so content around it is
  // accepted.
  EXPECT_NE(xml.find("<procEventoNFe/>"), std::string::npos);
  document("D2", "N");  // no cancellation XML stored
  EXPECT_FALSE(fiscal::Cls_NotaFiscal::Get_Cancel_XML_File("D2", folder));
}

}  // namespace
