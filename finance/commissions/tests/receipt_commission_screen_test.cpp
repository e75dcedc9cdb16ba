// The commission on receipts screen through the headless Host, opened from its menu command:
// the movement types list, the refusals, a run by title with its review grid, totals, marking
// and deletion, the item mode's reports, the report's selection and the printing into the
// preview.
#include <gtest/gtest.h>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "finance/commissions/tests/commission_test_fixture.h"
#include "finance/screens/commissions/frmSeller_Comission_Account_New.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"

namespace finance::test {
namespace {

using commissions::frmSeller_Comission_Account_New;

// Seeds one invoice of 1000 with a single item and one receivable that got three movements in
// March 2026: 600 paid, 100 charged back and 200 paid. The totals expected below come from these
// figures: the base is 600 - 100 + 200 = 700, and at 5% the commission is 35.
class ReceiptScreenTest : public CommissionTest {
 public:
  void SetUp() override {
    CommissionTest::SetUp();
    invoice("NF1", "1000");
    item("NF1", "I1", "1", "1000");
    receivable("T1", "1000", "NF1");
    movement("M1", "T1", kPaid, "600", "2026-03-10 12:00:00");
    movement("M2", "T1", kChargeback, "100", "2026-03-12 12:00:00");
    movement("M3", "T1", kPaid, "200", "2026-03-14 12:00:00");
  }
  frmSeller_Comission_Account_New& open() {
    // Running the registered command, rather than showing the form directly, also checks that the
    // menu key is wired to this screen.
    shell::CommandRegistry registry;
    shell::run_command_providers(registry);
    (*registry.find("CALL_Financ_Comiss_Titulos"))();
    frmSeller_Comission_Account_New& f = Forms().get<frmSeller_Comission_Account_New>();
    EXPECT_TRUE(f.Visible());
    // The period is set explicitly so that the run takes in the three seeded movements whatever
    // dates the form starts with.
    f.dtpInicio.SetValue(vb::DateTime::from_parts(2026, 3, 1));
    f.dtpFinal.SetValue(vb::DateTime::from_parts(2026, 3, 31));
    return f;
  }
  void process(frmSeller_Comission_Account_New& f) {
    // The answer has to be registered before the click, because the question comes up while the
    // click is still being handled.
    host.answer("Confirma apuração de comissão ?", ui::vbYes);
    f.cmdProcessar.user_click();
  }
  void use_report_folder() {
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                   {db::Value(voq::test::source_path("finance/reports") + "/")});
  }
  void preview_shown() {
    frmPreview_Crystal* preview = nullptr;
    // ASSERT_NE leaves only this helper, so the calling test carries on after a failure here. The
    // unload at the end matters to callers that print in a loop: a preview left visible could
    // satisfy the next check in place of a new one.
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Caption(), "Comissão sobre Títulos à Receber - PREVIEW");
    EXPECT_GE(preview->page_count(), 1);
    preview->Unload();
  }
  ui_test::TestHost host;
};

TEST_F(ReceiptScreenTest, TheMovementTypesListTakesCommissionableTypesOnce) {
  frmSeller_Comission_Account_New& f = open();
  ASSERT_EQ(f.cboMotyCred.ListCount(), 3);
  // A list row holds its shown text in the first 200 characters and the type's key from character
  // 201, counted from 1. Comparing the tail therefore checks the key, not the description.
  EXPECT_EQ(vb::Mid(f.cboMotyCred.List(0), 201), kPaid);
  EXPECT_EQ(vb::Left(f.cboMotyCred.List(0), 8), "QUITAÇÃO");
  EXPECT_EQ(f.cboMotyCred.ListIndex(), 0);
  // A type of no commission is not found; a listed one is selected, not added again.
  f.txtMotyCred_Cod.SetFocus();
  // The typed "5" is padded to "0005" even though the lookup fails. The empty description and the
  // unmoved focus are what tell the user that the code was not accepted.
  f.txtMotyCred_Cod.user_type("5");
  f.user_key(ui::vbKeyReturn);
  EXPECT_EQ(f.txtMotyCred_Cod.Text(), "0005");
  EXPECT_EQ(f.txtMotyCred_Desc.Text(), "");
  EXPECT_EQ(f.ActiveControl(), &f.txtMotyCred_Cod);
  f.txtMotyCred_Cod.SetText("3");
  f.user_key(ui::vbKeyReturn);
  EXPECT_EQ(f.txtMotyCred_Desc.Text(), "ESTORNO");
  f.txtMotyCred_Desc.SetFocus();
  f.user_key(ui::vbKeyReturn);
  // The count stays at 3 because the type is already listed. Return on the description moves the
  // selection to the existing row and clears the code for the next entry.
  EXPECT_EQ(f.cboMotyCred.ListCount(), 3);
  EXPECT_EQ(vb::Mid(f.cboMotyCred.List(f.cboMotyCred.ListIndex()), 201), kChargeback);
  EXPECT_EQ(f.txtMotyCred_Cod.Text(), "");

  // Without types the run is refused before the question; simulation needs none.
  for (int i = 0; i < 4; ++i) f.cmdRemoveCred.user_click();
  // Four clicks were made against three entries, so the last one also covers removing from an
  // empty list.
  EXPECT_EQ(f.cboMotyCred.ListCount(), 0);
  host.answer("É necessário especificar pelo menos 1 movimento a ser apurado.", ui::vbOK);
  f.cmdProcessar.user_click();
  EXPECT_EQ(count("SELECT count(*) FROM Account_Comission"), 0);
  f.chkSimulacao.user_click();
  EXPECT_FALSE(f.dtpInicio.Enabled());
  process(f);
  EXPECT_FALSE(f.cmdProcessar.Enabled());
  EXPECT_EQ(f.cboVendedor.ListCount(), 0);
  // With no movements taken, the seller list for the review is empty, the report's list keeps its
  // one fixed entry, and the grid is left with its header row.
  EXPECT_EQ(f.cboVendedorRPT.ListCount(), 1);
  EXPECT_EQ(f.flgComis.Rows(), 1);
  EXPECT_EQ(f.panTotalComissao.Caption(), "0,00");
}

TEST_F(ReceiptScreenTest, ARunByTitleIsReviewedDeletedAndPrinted) {
  // Deleting lines needs these rights. The test of the refusal below runs the same steps without
  // the grant.
  grant_form_rights({"MNU_FINANC_COMISS_TITULOS", frmSeller_Comission_Account_New::kFormName});
  frmSeller_Comission_Account_New& f = open();
  process(f);
  EXPECT_EQ(f.tabComis.Tab(), 1);
  EXPECT_TRUE(f.tabComis.TabVisible(1));
  ASSERT_EQ(f.cboVendedor.ListCount(), 1);
  EXPECT_EQ(f.cboVendedor.Text(), "0000001 - ANA");
  EXPECT_EQ(f.cboVendedorRPT.List(0), "<TODOS>");
  // One header row plus one row per movement, in date order, so M1, M2 and M3 are rows 1, 2 and 3.
  ASSERT_EQ(f.flgComis.Rows(), 4);
  using F = frmSeller_Comission_Account_New;
  EXPECT_EQ(f.flgComis.TextMatrix(2, F::kTipo), "d");
  EXPECT_EQ(f.flgComis.TextMatrix(2, F::kQuitacao), "12/03/2026");
  // A chargeback enters with its sign reversed: the 100 of M2 becomes a base of -100, and 5% of it
  // gives -5.
  EXPECT_EQ(f.flgComis.TextMatrix(2, F::kBase), "-100,00");
  EXPECT_EQ(f.flgComis.TextMatrix(2, F::kAliquota), "5%");
  EXPECT_EQ(f.flgComis.TextMatrix(2, F::kValor), "-5,00");
  EXPECT_EQ(f.panTotalBase.Caption(), "700,00");
  EXPECT_EQ(f.panTotalComissao.Caption(), "35,00");

  // Marking toggles only the SEL cells; the marked line goes, the others stay.
  f.flgComis.user_click_cell(3, F::kSacado);
  f.flgComis.user_click_cell(3, F::kSel);
  // Had the click on the other column marked the row as well, the second click would have cleared
  // it and this cell would not hold "x".
  EXPECT_EQ(f.flgComis.TextMatrix(3, F::kSel), "x");
  // Two clicks set and then clear the mark, so row 1 must survive the deletion.
  f.flgComis.user_click_cell(1, F::kSel);
  f.flgComis.user_click_cell(1, F::kSel);
  host.answer("Confirma exclusão dos lançamentos marcados?", ui::vbYes);
  f.tbrComis.user_click("Excluir");
  ASSERT_EQ(f.flgComis.Rows(), 3);
  // M3 carried 5% of 200, which is 10, so the total drops from 35 to 25.
  EXPECT_EQ(f.panTotalComissao.Caption(), "25,00");
  EXPECT_EQ(count("SELECT count(*) FROM Account_Comission WHERE acom_remo_fkey = 'M3'"), 0);

  // The report of the workstation's lines, of one seller, for the period.
  f.tabComis.user_select_tab(2);
  ASSERT_EQ(f.cboType.ListCount(), 1);
  f.cboType.user_select(0);
  // Entry 0 stands for all sellers, so entry 1 is the first real one and adds the seller condition
  // to the formula.
  f.cboVendedorRPT.user_select(1);
  // Filling a separate report object lets the selection be checked without printing.
  Cls_Crystal report;
  f.prepare_report(report);
  EXPECT_EQ(report.SelectionFormula(),
            "{Account_Comission.acom_comp_name} = 'ESTACAO1' AND"
            " {Account_Comission.acom_sell_fkey} = '010010000001'");
  ASSERT_EQ(report.formula_count(), 1);
  EXPECT_EQ(report.Formulas(1).FormulaValue, "'01/03/2026 a 31/03/2026'");
  use_report_folder();
  f.cmdPrint_Click();
  preview_shown();

  // Back on the filters the results are hidden until the next run.
  f.tabComis.user_select_tab(0);
  EXPECT_TRUE(f.cmdProcessar.Enabled());
  EXPECT_FALSE(f.tabComis.TabVisible(1));
  EXPECT_EQ(f.cboVendedor.ListCount(), 0);
}

TEST_F(ReceiptScreenTest, LinesAreDeletedOnlyWithTheFormsRightToDelete) {
  frmSeller_Comission_Account_New& f = open();
  process(f);
  f.flgComis.user_click_cell(1, frmSeller_Comission_Account_New::kSel);
  host.answer("Confirma exclusão dos lançamentos marcados?", ui::vbYes);
  // Both answers are registered because the refusal comes after the confirmation: the right is
  // checked once the user has said yes, and all three lines must remain.
  host.answer("Você não possui permissão para excluir lançamentos de comissão.", ui::vbOK);
  f.tbrComis.user_click("Excluir");
  EXPECT_EQ(count("SELECT count(*) FROM Account_Comission"), 3);
}

TEST_F(ReceiptScreenTest, TheItemModeOffersItsReportsAndSelectsTheirTables) {
  frmSeller_Comission_Account_New& f = open();
  f.optItem_NotaFiscal.user_click();
  EXPECT_TRUE(f.optAliquota_ItemNota.Value());
  EXPECT_TRUE(f.optVendedor2.Enabled());
  EXPECT_FALSE(f.chkTodosTitulos.Enabled());
  process(f);
  // This mode has no line-by-line review, so the run goes straight to the report tab and the grid
  // keeps only its header.
  EXPECT_FALSE(f.tabComis.TabVisible(1));
  EXPECT_EQ(f.tabComis.Tab(), 2);
  ASSERT_EQ(f.cboType.ListCount(), 6);
  EXPECT_EQ(f.flgComis.Rows(), 1);
  // The chosen report decides which work table the selection names: type 0 reads one table, types
  // 3 and 5 the other. With no seller picked, the workstation is the only condition.
  const struct {
    int type;
    const char* formula;
  } cases[] = {{0, "{Account_Comission_Item.acci_comp_name} = 'ESTACAO1'"},
               {3, "{Account_Comission_Item_New.acin_comp_name} = 'ESTACAO1'"},
               {5, "{Account_Comission_Item_New.acin_comp_name} = 'ESTACAO1'"}};
  for (const auto& c : cases) {
    f.cboType.user_select(c.type);
    Cls_Crystal report;
    f.prepare_report(report);
    EXPECT_EQ(report.SelectionFormula(), c.formula);
  }
  // The single seeded invoice item gives one line in each table, although its title had three
  // movements.
  EXPECT_EQ(count("SELECT count(*) FROM Account_Comission_Item_New"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM Account_Comission_Item"), 1);
  // Every template of the mode prints the workstation's lines.
  use_report_folder();
  for (int type = 0; type < f.cboType.ListCount(); ++type) {
    SCOPED_TRACE(f.cboType.List(type).substr(0, 60));
    f.cboType.user_select(type);
    f.cmdPrint_Click();
    preview_shown();
  }
}

}  // namespace
}  // namespace finance::test
