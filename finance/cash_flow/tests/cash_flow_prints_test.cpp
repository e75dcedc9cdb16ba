// The prints of the cash-flow analysis through the headless Host: the catalogue of each mode and
// the cash-flow account filter, the formulas and selections of a forecast and a realised print,
// the cost-centre rows of the cross prints, every template printed into the preview, and the
// chart prints of the analysis and of the cost-centre cash flow.
#include <gtest/gtest.h>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "finance/cash_flow/realised_flow_store.h"
#include "finance/cash_flow/tests/cash_flow_fixture.h"
#include "finance/screens/cash_flow/frmCash_Flow_An.h"
#include "finance/screens/cash_flow/frmFluxoCaixa_Detail.h"
#include "platform/reports/page_output.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"

namespace finance::test {
namespace {

using cash_flow::frmCash_Flow_An;

// Checks the analysis screen's prints from the choice of a template to the text on the preview's
// pages. Some tests call prepare_report and inspect the formulas, the selection and the work rows
// without printing; others click the print button and read the preview that opens. The realised
// prints depend on processing first, since it fills the work rows, which are kept by workstation
// name. A preview has to be unloaded before the next print, or the search for a visible one may
// return the old page.
class CashFlowPrintsTest : public CashFlowTest {
 public:
  // March nets to 170: the receivable brings 300, P1 costs 100 - 20 = 80 after its reversal, and
  // P2 costs 50. P1 is split 60/40 between CC1, which has an account group, and CC2, which has
  // none.
  void SetUp() override {
    CashFlowTest::SetUp();
    conn().execute("UPDATE Cash_Flow SET cafl_site = '001'");
    title(1, "P1", kRent);
    title(1, "P2", kPower);  // no cost-centre shares
    title(2, "R1", kSales);
    move(1, "p1", "P1", kSettle, "100", day(2026, 3, 10), kBank);
    move(1, "p1e", "P1", kReverse, "20", day(2026, 3, 11), kBank);
    move(1, "p2", "P2", kSettle, "50", day(2026, 3, 11), kBank);
    move(2, "r1", "R1", kSettle, "300", day(2026, 3, 12), kBank);
    conn().execute_script(
        "INSERT INTO Account_Group (accg_pkey, accg_code, accg_desc) VALUES ('AG1', '01',"
        " 'ADMINISTRAÇÃO');"
        "INSERT INTO Account (acco_pkey, acco_code, acco_desc, acco_accg_fkey) VALUES"
        " ('CC1', '001', 'DIRETORIA', 'AG1'), ('CC2', '002', 'LOJA', NULL);"
        "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey,"
        " toac_percent) VALUES ('S1', 'P1', 'CC1', 60), ('S2', 'P1', 'CC2', 40)");
  }

  frmCash_Flow_An& screen() {
    frmCash_Flow_An& f = Forms().renew<frmCash_Flow_An>();
    f.Show();
    return f;
  }

  // A realised run of 01/03/2026 to 15/03/2026.
  frmCash_Flow_An& realised() {
    frmCash_Flow_An& f = screen();
    f.optQuitados.SetValue(true);
    f.dtpInicio.SetValue(day(2026, 3, 1, 0));
    f.cmdProcessar_Click();
    // The reports page becomes visible only when processing went through, so a refused run shows
    // up here and not in a later print.
    EXPECT_TRUE(f.tabFluxo.TabVisible(frmCash_Flow_An::kPageReports));
    return f;
  }

  // Templates are chosen by their file key, and a key missing from the current mode's catalogue
  // gives a negative index. The assertion then leaves this helper only; the calling test goes on.
  static void choose(frmCash_Flow_An& f, const std::string& file) {
    f.cboType.SetListIndex(ui::find_key(f.cboType, file));
    ASSERT_GE(f.cboType.ListIndex(), 0) << file;
    f.cboType_Click();
  }

  // The trimmed computer name in single quotes, ready to be compared with a selection formula or
  // pasted into SQL.
  std::string station() const { return "'" + vb::Trim(Session().Computer) + "'"; }

  // Returns the first preview that is visible, or null when a print was refused. Hidden forms are
  // passed over.
  frmPreview_Crystal* shown_preview() {
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) return p;
    return nullptr;
  }

  // The preview must already have its pages. Lines are joined with a newline, so a text searched
  // for has to lie within one line.
  std::string page_text(const frmPreview_Crystal& preview) {
    std::string out;
    for (std::size_t p = 0; p < preview.pages()->pages.size(); ++p)
      for (const std::string& line : reports::page_lines(*preview.pages(), p)) out += line + "\n";
    return out;
  }
};

TEST_F(CashFlowPrintsTest, EachModeHasItsCatalogueAndTheCostCentrePrintsTurnTheAccountFilterOff) {
  frmCash_Flow_An& f = screen();
  ASSERT_EQ(f.cboType.ListCount(), 1);
  EXPECT_EQ(f.cboType.List(0), "Fluxo de Caixa Analítco Diário");
  EXPECT_FALSE(f.fraFluxoCaixa.Visible());
  EXPECT_EQ(f.cboOrdem.List(0), "<ORDENAÇÃO PADRÃO>");
  // Nothing is selected yet, so the print button must give the message and open no preview.
  host.answer("Selecione um tipo de relatório!", ui::vbOK);
  f.cmdPrint_Click();
  EXPECT_EQ(shown_preview(), nullptr);

  f.optQuitados.SetValue(true);
  EXPECT_EQ(f.cboType.ListCount(), 14);
  EXPECT_EQ(f.cboType.ListIndex(), -1);
  EXPECT_TRUE(f.fraFluxoCaixa.Visible());
  // Only outflow accounts join the filter.
  f.perCashFlow.SetCode("0201");
  f.perCashFlow.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.cboCashFlow.ListCount(), 0);
  f.perCashFlow.SetCode("0101");
  f.perCashFlow.RaiseLookup(ui::kLookupCode);
  ASSERT_EQ(f.cboCashFlow.ListCount(), 1);

  choose(f, "Finance_Cross_Cash_Flow_Account_Perc");  // cost centres, filter left on
  EXPECT_TRUE(f.perCashFlow.Enabled());
  EXPECT_EQ(f.cboCashFlow.ListCount(), 1);
  // Turning the filter off also empties it, so an account chosen earlier can't restrict a
  // cost-centre print unseen. The next template enables the control again.
  choose(f, "Finance_Cross_Cash_Flow_Account_Month");
  EXPECT_FALSE(f.perCashFlow.Enabled());
  EXPECT_EQ(f.cboCashFlow.ListCount(), 0);
  choose(f, "Finance_Balancete");
  EXPECT_TRUE(f.perCashFlow.Enabled());
}

TEST_F(CashFlowPrintsTest, TheForecastPassesItsStartingBalanceAndTheRealisedItsAccountsAndPeriod) {
  frmCash_Flow_An& f = screen();
  choose(f, "Finance_Cash_Flow_Day_Anal");
  struct Case {
    const char* caption;
    const char* formula;
  };
  // The caption is Brazilian text and the formula needs a plain number: thousands dots go and the
  // decimal comma becomes a point, so 1.234.567,89 gives 1234567.89. A caption that isn't an
  // amount counts as 0.
  for (const Case& c :
       {Case{"N/A", "0"}, Case{"1.234.567,89", "1234567.89"}, Case{"-5,10", "-5.10"}}) {
    SCOPED_TRACE(c.caption);
    f.panBank_Saldo.SetCaption(c.caption);
    // A new report for each case keeps the formula count at one. Formulas are numbered from 1.
    Cls_Crystal report;
    ASSERT_TRUE(f.prepare_report(report));
    ASSERT_EQ(report.formula_count(), 1);
    EXPECT_EQ(report.Formulas(1).FormulaName, "f_Saldo_Inicial");
    EXPECT_EQ(report.Formulas(1).FormulaValue, c.formula);
    EXPECT_EQ(report.SelectionFormula(), "{Report_Flow_Account.flac_comp_name} = " + station());
  }

  f.optQuitados.SetValue(true);
  f.dtpInicio.SetValue(day(2026, 3, 1, 0));
  f.dtpFinal.SetValue(day(2026, 3, 15));
  for (const char* code : {"0101", "0102"}) {
    f.perCashFlow.SetCode(code);
    f.perCashFlow.RaiseLookup(ui::kLookupCode);
  }
  choose(f, "Finance_Balancete");
  Cls_Crystal report;
  ASSERT_TRUE(f.prepare_report(report));
  // The parentheses matter: AND binds tighter than OR, so without them the first account would
  // match the rows of all workstations.
  EXPECT_EQ(report.SelectionFormula(),
            "({report_flow_account_past.flpa_cafl_fkey} = '010010101' OR"
            " {report_flow_account_past.flpa_cafl_fkey} = '010010102') AND"
            " {report_flow_account_past.flpa_comp_name} = " +
                station());
  EXPECT_EQ(report.Formulas(1).FormulaName, "f_Periodo");
  // The period is a text literal inside the formula, hence its own quotes, unlike the numeric
  // starting balance.
  EXPECT_EQ(report.Formulas(1).FormulaValue, "'01/03/2026 a 15/03/2026'");
}

TEST_F(CashFlowPrintsTest, APayableSplitBetweenCostCentresGivesEachItsShareOfEveryMovement) {
  frmCash_Flow_An& f = realised();
  // Another workstation's rows stay as they are.
  conn().execute(
      "INSERT INTO Report_Flow_Account_Past_Acc (flpc_comp_name, flpc_value) VALUES ('OUTRA', 7)");
  choose(f, "Finance_Cross_Cash_Flow_Account");
  Cls_Crystal report;
  // Preparing this template is what writes the cost-centre rows; no page is printed.
  ASSERT_TRUE(f.prepare_report(report));
  EXPECT_EQ(report.SelectionFormula(),
            "{report_flow_account_past_acc.flpc_comp_name} = " + station());
  // The settlement of 100 gives 60 and 40, and the reversal of 20 gives -12 and -8. P2 has no
  // shares and so no row. CC2 shows two spaces because its group is an empty string; a NULL would
  // make the joined text NULL and string_agg would drop the row.
  EXPECT_EQ(text("SELECT string_agg(flpc_acco_fkey || ' ' || flpc_accg_fkey || ' ' ||"
                 " flpc_cfgr_fkey || ' ' || to_char(flpc_percent, 'FM990') || ' ' ||"
                 " to_char(flpc_value, 'FM990.00'), ', ' ORDER BY flpc_acco_fkey, flpc_value)"
                 " FROM Report_Flow_Account_Past_Acc WHERE flpc_comp_name <> 'OUTRA'"),
            "CC1 AG1 G1 60 -12.00, CC1 AG1 G1 60 60.00, CC2  G1 40 -8.00, CC2  G1 40 40.00");
  EXPECT_EQ(text("SELECT count(*) FROM Report_Flow_Account_Past_Acc WHERE flpc_comp_name ="
                 " 'OUTRA'"),
            "1");
  // A second print rewrites the rows instead of adding to them.
  f.FillCostCentreFlow();
  EXPECT_EQ(text("SELECT count(*) FROM Report_Flow_Account_Past_Acc WHERE flpc_comp_name <>"
                 " 'OUTRA'"),
            "4");
}

TEST_F(CashFlowPrintsTest, WorkstationsPrintingAtOnceEachKeepOneWholeSetOfCostCentreRows) {
  cash_flow::RealisedFilter march;
  march.first_day = day(2026, 3, 1);
  march.last_day = day(2026, 3, 31);
  march.settlements = {kSettle};
  march.reversals = {kReverse};
  // Two sessions share the name ESTACAO1; a third station prints beside them.
  voq::test::run_on_workstations(params(), 3, [&](int i, db::Connection& c) {
    cash_flow::RealisedFlowStore store(c, i == 2 ? "ESTACAO2" : "ESTACAO1");
    for (int n = 0; n < 5; ++n) {
      // The shares take no filter of their own: they are derived from the rows that this refill
      // has just written, so the order can't be swapped.
      store.refill(march);
      store.refill_cost_centre_shares();
    }
  });
  for (const char* station : {"ESTACAO1", "ESTACAO2"}) {
    SCOPED_TRACE(station);
    // One whole set is four rows adding up to 60 + 40 - 12 - 8 = 80. Two sets left side by side
    // would show 8 rows and 160.
    EXPECT_EQ(text("SELECT count(*) || ' ' || to_char(sum(flpc_value), 'FM990.00') FROM"
                   " Report_Flow_Account_Past_Acc WHERE flpc_comp_name = '" +
                   std::string(station) + "'"),
              "4 80.00");
  }
}

TEST_F(CashFlowPrintsTest, EveryTemplatePrintsTheWorkRowsIntoThePreview) {
  // The templates are read from this directory, so it has to be set before the first print.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("finance/reports") + "/")});
  frmCash_Flow_An& f = realised();
  struct Expect {
    const char* file;
    const char* text;  // a line the print holds
  };
  // The figures follow from the set-up. The result is 300 - 80 - 50 = 170. LOJA gets 40 - 8 = 32,
  // which is 40% of P1's 80. ENERGIA is 50 of the 130 paid, or 38,46%. The cost-centre total of 80
  // leaves out P2, which has no shares.
  const Expect kShown[] = {
      {"Finance_Balancete", "RESULTADO (INGRESSOS - DESEMBOLSOS)  170,00"},
      {"Finance_Bank_Account", "Total da conta  170,00"},
      {"Finance_Cross_Cash_Flow_Account_Perc", "002 - LOJA  32,00  40,00%"},
      {"Finance_Cross_Cash_Flow_Month_Perc", "ENERGIA  50,00  38,46%"},
      {"Finance_Cross_Cash_Flow_Month_Trim", "1º Trimestre de 2026"},
      {"Finance_Cross_Cash_Flow_Account_Month_Perc", "Total da conta  80,00  100,00%"},
  };
  // The whole catalogue is printed, and each template must at least open a preview with pages;
  // only those listed above have their text checked.
  for (int i = 0; i < f.cboType.ListCount(); ++i) {
    f.cboType.SetListIndex(i);
    f.cboType_Click();
    const std::string file = ui::selected_key(f.cboType);
    SCOPED_TRACE(file);
    f.cmdPrint_Click();
    frmPreview_Crystal* preview = shown_preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Caption(), "Fluxo de Caixa Previsto e Realizado - PREVIEW");
    ASSERT_NE(preview->pages(), nullptr);
    const std::string text = page_text(*preview);
    for (const Expect& e : kShown)
      if (file == e.file) EXPECT_NE(text.find(e.text), std::string::npos) << text;
    // Unloading lets the next pass find its own preview and not this one.
    preview->Unload();
  }

  // The forecast's print runs from the starting balance.
  open_title(1, "P9", kRent, "40", day(2026, 3, 17));
  f.tabFluxo.SetTab(frmCash_Flow_An::kPageFilters);
  f.optAbertos.SetValue(true);
  f.txtSaldo_Manual.SetText("0,00");
  f.cmdProcessar_Click();
  // The print takes its starting balance from this caption, and processing writes the caption too,
  // so it is set after the run. With the payable of 40 the final balance is 1000 - 40 = 960.
  f.panBank_Saldo.SetCaption("1.000,00");
  choose(f, "Finance_Cash_Flow_Day_Anal");
  f.cmdPrint_Click();
  frmPreview_Crystal* preview = shown_preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_NE(page_text(*preview).find("Saldo final previsto  960,00"), std::string::npos)
      << page_text(*preview);
  preview->Unload();
}

TEST_F(CashFlowPrintsTest, TheChartsPrintOnAPageOfTheirOwn) {
  frmCash_Flow_An& f = realised();
  f.cboFormatoGrafico.SetListIndex(1);
  // An empty chart would make the checks on the page meaningless, so the test stops here if there
  // is no series.
  ASSERT_GT(f.mscEntrada.SeriesCount(), 0);
  f.cmdImprimir_Grafico.Click();
  frmPreview_Crystal* preview = shown_preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "Fluxo de Caixa - PREVIEW");
  ASSERT_EQ(preview->pages()->pages.size(), 1u);
  EXPECT_FALSE(preview->pages()->setup.landscape);
  const reports::Page& page = preview->pages()->pages[0];
  EXPECT_NE(reports::find_run(page, "Fluxo de Caixa"), nullptr);
  // This run is the footer; its absence is what tells the cost-centre chart apart further down.
  EXPECT_NE(reports::find_run(page, "Financeiro - Voq Zuzadevu"), nullptr);
  EXPECT_NE(reports::find_run(page, "Recebimentos"), nullptr);  // the legend
  preview->Unload();

  // The cost-centre cash flow prints its chart as shown, without a title or footers.
  cash_flow::frmFluxoCaixa_Detail& detail = Forms().renew<cash_flow::frmFluxoCaixa_Detail>();
  // The points go straight into the chart control, so this print needs no query or processing. The
  // 0 in AddPoint is the position of the series just added.
  detail.chartGrafico.AddSeries("LOJA");
  detail.chartGrafico.AddPoint(0, "03/2026", 32);
  detail.cmdPrint_Chart.Click();
  preview = shown_preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), detail.Caption() + " - PREVIEW");
  const reports::Page& chart = preview->pages()->pages[0];
  EXPECT_NE(reports::find_run(chart, "LOJA"), nullptr);
  EXPECT_EQ(reports::find_run(chart, "Financeiro - Voq Zuzadevu"), nullptr);
  preview->Unload();
}

}  // namespace
}  // namespace finance::test
