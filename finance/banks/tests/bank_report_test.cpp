// The bank statement report selection through the headless Host: the selection and formulas of
// an account, a period and a kind of movements, and every layout printed into the preview from
// the real templates.
#include <gtest/gtest.h>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "finance/banks/tests/banks_fixture.h"
#include "finance/screens/banks/frmBank_Report.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"

namespace finance::test {
namespace {

using banks::frmBank_Report;

// Each test starts from a renewed, shown form, so the defaults checked first are not left over
// from an earlier selection.
class BankReportTest : public BanksTest {
 public:
  frmBank_Report& open() {
    frmBank_Report& f = Forms().renew<frmBank_Report>();
    f.Show();
    return f;
  }
};

TEST_F(BankReportTest, TheSelectionNamesTheAccountTheWholeLastDayAndTheKindOfMovements) {
  frmBank_Report& f = open();
  EXPECT_EQ(f.cboBank_Account.List(0), "<TODAS AS CONTAS>");
  // The period starts ten days before the fixture's clock: 15 March gives 5 March.
  EXPECT_EQ(f.dtpInicio.Date().date_part(), vb::DateTime::from_parts(2026, 3, 5));
  // Chosen by key, so the test does not depend on the account's place in the list after the "all
  // accounts" entry.
  f.cboBank_Account.SetListIndex(ui::find_key(f.cboBank_Account, kBank));
  f.dtpInicio.SetValue(vb::DateTime::from_parts(2024, 3, 1));
  f.dtpFinal.SetValue(vb::DateTime::from_parts(2024, 3, 31));
  f.optNaoConciliado.SetValue(true);
  Cls_Crystal report;
  f.prepare(report);
  // The end is exclusive on the following day: 31 March becomes "< Date(2024,04,01)", so movements
  // late on the last day are kept.
  EXPECT_EQ(report.SelectionFormula(),
            " {Bank_Account.Bacc_Pkey}= 'BANCO1' and {Bank_Account_Moviment.Bamo_data_Refe}>="
            " Date(2024,03,01)  and {Bank_Account_Moviment.Bamo_data_Refe} < Date(2024,04,01) and"
            " {Bank_Account_Moviment.Bamo_Conc}=0");
  ASSERT_EQ(report.formula_count(), 2);
  EXPECT_EQ(report.Formulas(1).FormulaValue, "'01/03/2024 a 31/03/2024'");
  // Formulas count from 1. The second tells the template the kind: '2' for unreconciled here, '3'
  // for both below.
  EXPECT_EQ(report.Formulas(2).FormulaValue, "'2'");

  f.cmdClear_Click();  // every account, both kinds: the dates alone
  // A new report object, so nothing of the first selection can remain in the formula being
  // searched.
  Cls_Crystal all;
  f.prepare(all);
  EXPECT_EQ(all.SelectionFormula().find("Bacc_Pkey"), std::string::npos);
  EXPECT_EQ(all.SelectionFormula().find("Bamo_Conc"), std::string::npos);
  EXPECT_EQ(all.Formulas(2).FormulaValue, "'3'");
}

TEST_F(BankReportTest, EveryLayoutPrintsTheStatementIntoThePreview) {
  post(2, title(2, "100"), kSettle, "100", kBank);
  post(1, title(1, "30"), kSettle, "30", kBank);
  // Points the report directory at the templates in the source tree; the trailing slash belongs to
  // the value.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("finance/reports") + "/")});
  frmBank_Report& f = open();
  f.optAmbos.SetValue(true);
  // Runs to the list's own count, so a layout added to the combo is covered without touching the
  // test.
  for (int kind = 0; kind < f.cboType.ListCount(); ++kind) {
    SCOPED_TRACE(f.cboType.List(kind));
    f.cboType.SetListIndex(kind);
    f.cmdPrint_Click();
    frmPreview_Crystal* preview = nullptr;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Caption(), "Extrato Bancário - PREVIEW");
    EXPECT_GE(preview->page_count(), 1);
    // Unloaded before the next layout, otherwise the search above could find this preview again
    // and hide one that failed to open.
    preview->Unload();
  }
}

}  // namespace
}  // namespace finance::test
