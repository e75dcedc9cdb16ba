// Tying requisitions to a saved purchase order, and the requisition report's selection and
// preview.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "purchasing/screens/requisitions/frmRequisition_PC.h"
#include "purchasing/screens/requisitions/frm_Requisition_Report.h"
#include "purchasing/screens/requisitions/requisition_commands.h"
#include "purchasing/screens/requisitions/requisition_substitution.h"
#include "purchasing/tests/requisition_fixture.h"
#include "shell/commands/command_registry.h"

namespace purchasing {
namespace {

// Ties requisitions to purchase order PO1 through the window that lists the open ones, then checks
// the report's filter text and its preview. The order has product P1 on items I1 and I2 and P2 on
// I3, so one requisition of P1 is offered on two rows. Tests tick rows or fill in filters as a
// user would, with message answers registered before the click that needs them. The links are read
// back from the requisition rows, and the report from the text of its viewer.
class RequisitionLinkTest : public test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    grant_form_rights({"MNU_COMPRAS_REQUISICOES", "frmProduct_Requisition_Maint"});
    product("P1", "ARRUELA");
    product("P2", "BUCHA");
    product("P3", "CHAPA");
    conn().execute("INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb) VALUES ('PO1', '1')");
    conn().execute(
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey) VALUES ('I1',"
        " 'PO1', 'P1'), ('I2', 'PO1', 'P1'), ('I3', 'PO1', 'P2')");
  }
  void TearDown() override {
    Forms().unload<frmRequisition_PC>();
    Forms().unload<frm_Requisition_Report>();
    RequisitionTest::TearDown();
  }
  // Gives the order and item keys as one text, such as PO1/I2. Null keys read as empty, so an
  // untied requisition gives a lone slash.
  std::string link(const std::string& k) {
    db::Recordset r = row(k);
    return r.Fields("requ_buyo_fkey").Value().text_or_empty() + "/" +
           r.Fields("requ_buoi_fkey").Value().text_or_empty();
  }
  // The requisition key alone is not enough, since the same requisition can stand on several rows,
  // one for each matching order item.
  ui::ReportRow& row_of(frmRequisition_PC& f, const std::string& key, const std::string& item) {
    for (ui::ReportRow* r : f.rptRequisicao.Rows())
      if (r->Record()->Item(frmRequisition_PC::kKey).Value().text_or_empty() == key &&
          r->Record()->Item(frmRequisition_PC::kItem).Value().text_or_empty() == item)
        return *r;
    // The failure is recorded without stopping the test, and the first row is returned only
    // because a reference is required.
    ADD_FAILURE() << key << " " << item;
    return f.rptRequisicao.Rows().Row(0);
  }

  ui_test::TestHost host;
};

TEST_F(RequisitionLinkTest, OpenRequisitionsOfTheOrdersProductsAreListedAndTiedTogether) {
  const std::string twice = requisition("P1", "1234.5");
  const std::string once = requisition("P2", "2.125");
  requisition("P3", "1");  // not on the order
  const std::string tied = requisition("P1", "1");
  // Already tied to another order, so it is not offered although P1 is on this one.
  conn().execute("UPDATE Requisition SET requ_buyo_fkey = 'PO9' WHERE requ_pkey = $1",
                 {db::Value(tied)});
  const std::string free_text = requisition("", "1");
  frmRequisition_PC& f = Forms().get<frmRequisition_PC>();
  f.Load();
  ASSERT_TRUE(f.VoqLoad("PO1"));
  EXPECT_EQ(f.row_count(), 4);  // twice on two items, once, and the free-text one
  // At least two decimals are shown, and a third only when it is needed: 1234.5 becomes 1.234,50
  // while 2.125 keeps all three.
  EXPECT_EQ(row_of(f, twice, "I1").Record()->Item(7).display_text(), "1.234,50");
  EXPECT_EQ(row_of(f, once, "I3").Record()->Item(7).display_text(), "2,125");
  f.Show();

  // With nothing ticked the window only shows this message and stays open for the steps below.
  host.answer("Marque ao menos uma requisição antes de confirmar a operação.", ui::vbOK);
  f.cmdAtrelar.user_click();
  // Ticking the free-text row opens the substitution; cancelled, it stays unticked.
  host.on_modal<frmProduct_Requisition_Prod_Subst>(
      [](frmProduct_Requisition_Prod_Subst& d) { d.cmdFechar.user_click(); });
  // A free-text requisition matches no order item, so its row has an empty item key.
  ui::ReportRow& free_row = row_of(f, free_text, "");
  f.rptRequisicao.user_check(free_row, *f.rptRequisicao.Columns().Find(0), true);
  EXPECT_FALSE(free_row.Record()->Item(0).Checked());

  // The first requisition is ticked on both of its rows, although it can hold only one item link.
  for (auto [k, item] : {std::pair{twice, "I1"}, {twice, "I2"}, {once, "I3"}}) {
    ui::ReportRow& r = row_of(f, k, item);
    f.rptRequisicao.user_check(r, *f.rptRequisicao.Columns().Find(0), true);
  }
  host.answer("Confirma vinculação entre o pedido atual e as requisições marcadas?", ui::vbYes);
  f.cmdAtrelar.user_click();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(link(twice), "PO1/I2");  // the row further down is written last
  EXPECT_EQ(link(once), "PO1/I3");
  EXPECT_EQ(link(free_text), "/");

  frmRequisition_PC& g = Forms().get<frmRequisition_PC>();
  g.Load();
  // Three of the four rows belonged to requisitions that are now tied, which leaves one.
  EXPECT_TRUE(g.VoqLoad("PO1"));  // the free-text one is still open
  EXPECT_EQ(g.row_count(), 1);
}

TEST_F(RequisitionLinkTest, NothingOpenShowsNoForm) {
  frmRequisition_PC& f = Forms().get<frmRequisition_PC>();
  f.Load();
  // The order has items but no requisition exists, so the result is false and tells the caller
  // there is nothing to show.
  EXPECT_FALSE(f.VoqLoad("PO1"));
}

TEST_F(RequisitionLinkTest, TheReportFormulaQuotesTypedValues) {
  RequisitionReportFilter none;
  // An empty filter adds no condition at all, so the report is not narrowed.
  EXPECT_EQ(requisition_report_formula(none), "");
  RequisitionReportFilter status;
  status.status = "2";
  // The status is compared as a number and has no quotes, unlike the text fields below.
  EXPECT_EQ(requisition_report_formula(status), " {requisition.requ_stat} = 2 ");
  RequisitionReportFilter all;
  all.product = "P1";
  all.requester = "0000000001";
  // Outer spaces are dropped and the quote inside is doubled, giving '05''03', so it cannot end
  // the text early.
  all.number = " 05'03 ";
  all.document = "L1";
  all.from = vb::DateTime::from_parts(2026, 3, 1);
  // The last day is included in full: 5 March becomes "before 6 March", which also takes in
  // requisitions made later that day.
  all.to = vb::DateTime::from_parts(2026, 3, 5);
  EXPECT_EQ(requisition_report_formula(all),
            " {requisition.requ_prod_fkey} = 'P1' AND  {requisition.requ_cuse_fkey} ="
            " '0000000001' AND  {requisition.requ_docu_numb} = '05''03' AND "
            " {requisition.requ_documento} = 'L1' AND {requisition.requ_regi_date} >="
            " DATE(2026,3,1) AND {requisition.requ_regi_date} < DATE(2026,3,6) ");
}

TEST_F(RequisitionLinkTest, TheReportWindowPreviewsTheChosenRequisitions) {
  report_directory();
  requisition("P1", "1");
  requisition("P2", "1");
  shell::CommandRegistry registry;
  add_requisition_commands(registry);
  (*registry.find("CALL_Rpt_Requisicoes_Compra"))();
  // This is the window the command has just opened, not a second one.
  frm_Requisition_Report& f = Forms().get<frm_Requisition_Report>();
  EXPECT_EQ(f.cboSituacao.List(2), "REQUISIÇÃO ATENDIDA");
  // No report type is chosen yet, so the first click ends in this message and the second one makes
  // the preview.
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrinter.user_click();
  f.cboType.SetListIndex(0);
  f.perProduto.SetCode("P2");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  f.cmdPrinter.user_click();
  frmPreview_Crystal* preview = nullptr;
  // The click does not hand back the preview, so it is searched for among the open windows.
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "Requisições de Compra - PREVIEW");
  const std::string& shown = preview->crxViewer.Text();
  // P2's description appears and P1's does not, which shows that the product filter reached the
  // report.
  EXPECT_NE(shown.find("BUCHA"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("ARRUELA"), std::string::npos);
  // No dates were entered; both ends of the period come from the pinned day.
  EXPECT_NE(shown.find("Período de 05/03/2026 a 05/03/2026"), std::string::npos);
  // TearDown does not unload the preview, so it is closed here.
  preview->Unload();
  f.txtDocumento.SetText("L");
  f.cmdClear_Click();
  EXPECT_EQ(f.perProduto.Code(), "");
  EXPECT_EQ(f.txtDocumento.Text(), "L");  // the document filter stays
}

}  // namespace
}  // namespace purchasing
