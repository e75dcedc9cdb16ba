// The realised cash-flow screen through the headless Host: what processing refuses, the model-1
// spreadsheet with bank balances and percentages, the model-2 spreadsheet of the expense groups,
// and the print and CSV export of a view.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "finance/cash_flow/tests/cash_flow_fixture.h"
#include "finance/screens/cash_flow/frmFluxoCaixa.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/textfile.h"

namespace finance::test {
namespace {

using cash_flow::frmFluxoCaixa;
using cash_flow::Sheet;

class RealisedScreenTest : public CashFlowTest {
 public:
  void SetUp() override {
    CashFlowTest::SetUp();
    title(1, "P1", kRent);
    move(1, "pm1", "P1", kSettle, "100", day(2024, 3, 5), kBank);
    move(1, "pm2", "P1", kReverse, "30", day(2024, 3, 5));
    title(1, "P2", kPower);
    move(1, "pm3", "P2", kSettle, "10.129", day(2024, 3, 7));
    title(2, "R1", kSales);
    move(2, "rm1", "R1", kSettle, "300", day(2024, 3, 7), kBank);
  }

  frmFluxoCaixa& open() {
    frmFluxoCaixa& f = Forms().renew<frmFluxoCaixa>();
    f.Show();
    f.optFluxo_Realizado.SetValue(true);
    f.optFluxo_Realizado_Click();  // ticks every type again
    f.dtrPeriodo.SetStartDate(day(2024, 3, 1));
    f.dtrPeriodo.SetEndDate(day(2024, 3, 31));
    return f;
  }

  // The figure of the row of that caption in the column of that caption.
  static std::string cell(const Sheet& s, const std::string& row, const std::string& column,
                          int nth_column = 0) {
    for (const auto& r : s.rows) {
      if (r.caption != row) continue;
      for (std::size_t c = 0; c < s.columns.size(); ++c)
        if (s.columns[c].caption == column && nth_column-- == 0) return r.cells[c].caption;
    }
    return "<none>";
  }

  static void choose(frmFluxoCaixa& f, int code) {
    SCOPED_TRACE(code);
    for (int i = 0; i < f.cboTipo_Analise.ListCount(); ++i) {
      f.cboTipo_Analise.SetListIndex(i);
      if (f.selected_view() == code) return;
    }
    FAIL() << "no view " << code;
  }
};

TEST_F(RealisedScreenTest, ProcessingRefusesWhatItCannotRunAndKeepsTheLastRun) {
  frmFluxoCaixa& f = open();
  f.rptContas.Records().Record(0).Item(0).SetChecked(true);
  f.cmdProcessar_Click();
  ASSERT_EQ(f.cboTipo_Analise.ListCount(), 12);
  EXPECT_EQ(f.sContas_Correntes(), "'BANCO1'");
  const long long rows = count("SELECT count(*) FROM Report_Flow_Account_Past");
  ASSERT_GT(rows, 0);

  struct Case {
    const char* message;
    std::function<void(frmFluxoCaixa&)> set;
  };
  const Case cases[] = {
      // Clearing the filters brings the projected kind back, which is not processed.
      {"Recurso indisponível.", [](frmFluxoCaixa& s) { s.cmdLimpar_Filtros_Click(); }},
      {"Deve haver ao menos um movimento financeiro de quitação selecionado.",
       [](frmFluxoCaixa& s) { Cls_CodeJock().Desmarcar(s.rptMovimentos, 0); }},
      {"No Fluxo de Caixa Realizado o data inicial do período deve ser menor ou igual à data"
       " final.",
       [](frmFluxoCaixa& s) { s.dtrPeriodo.SetEndDate(day(2024, 2, 29)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    f.optFluxo_Realizado.SetValue(true);
    f.optFluxo_Realizado_Click();  // ticks every type again
    f.dtrPeriodo.SetStartDate(day(2024, 3, 1));
    f.dtrPeriodo.SetEndDate(day(2024, 3, 31));
    c.set(f);
    host.answer(c.message, ui::vbOK);
    f.cmdProcessar_Click();
    EXPECT_EQ(f.cboTipo_Analise.ListCount(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Report_Flow_Account_Past"), rows);
    // The balances of the views stay those of the last processing.
    EXPECT_EQ(f.sContas_Correntes(), "'BANCO1'");
  }
}

TEST_F(RealisedScreenTest, ModelOneShowsBalancesSidesResultAndShares) {
  balance("S1", kBank, day(2024, 2, 29), "1000");
  balance("S2", kBank, day(2024, 3, 31), "1500");
  frmFluxoCaixa& f = open();
  f.rptContas.Records().Record(0).Item(0).SetChecked(true);
  f.cmdProcessar_Click();
  ASSERT_EQ(f.tabFluxo.Tab(), frmFluxoCaixa::kPageAnalysis);
  choose(f, 4);  // monthly, model 1
  const Sheet& s = f.sheet();
  ASSERT_EQ(s.rows.front().caption, "SALDO BANCÁRIO ANTERIOR");
  EXPECT_EQ(cell(s, "SALDO BANCÁRIO ANTERIOR", "03/2024"), "R$ 1.000,00");
  EXPECT_EQ(cell(s, "SALDO BANCÁRIO POSTERIOR", "03/2024"), "R$ 1.500,00");
  // Only movements of the ticked bank account: the receipt and the settlement.
  EXPECT_EQ(cell(s, "(+) INGRESSOS", "03/2024"), "R$ 300,00");
  EXPECT_EQ(cell(s, "(-) DESEMBOLSOS", "03/2024"), "R$ 100,00");
  EXPECT_EQ(cell(s, "DESPESAS FIXAS", "03/2024"), "R$ 100,00");
  EXPECT_EQ(cell(s, "(=) RESULTADO", "TOTAL"), "R$ 200,00");
  EXPECT_EQ(cell(s, "(=) RESULTADO", "MÉDIA"), "-");
  EXPECT_EQ(cell(s, "(-) DESEMBOLSOS", "%"), "100,00%");

  // Over the credits the disbursements are a share of the receipts.
  choose(f, 7);
  EXPECT_EQ(cell(f.sheet(), "(-) DESEMBOLSOS", "%"), "33,33%");
  EXPECT_EQ(cell(f.sheet(), "(+) INGRESSOS", "%"), "100,00%");

  // Without a ticked bank account there are no balance rows; every account is listed, the
  // ones without movement with "-".
  frmFluxoCaixa& g = open();
  g.cmdProcessar_Click();
  const Sheet& d = g.sheet();  // daily, model 1
  EXPECT_EQ(d.rows.front().caption, "(+) INGRESSOS");
  EXPECT_EQ(d.period_count, 2);
  EXPECT_EQ(cell(d, "ALUGUEL", "05/03/2024"), "R$ 70,00");
  EXPECT_EQ(cell(d, "ENERGIA", "07/03/2024"), "R$ 10,12");
  EXPECT_EQ(cell(d, "DIVERSAS", "TOTAL"), "-");
  EXPECT_EQ(cell(d, "DIVERSAS", "MÉDIA"), "R$ 0,00");
  EXPECT_EQ(cell(d, "(-) DESEMBOLSOS", "TOTAL"), "R$ 80,12");
}

TEST_F(RealisedScreenTest, ModelTwoDetailsTheExpenseGroupsAndTheirShares) {
  frmFluxoCaixa& f = open();
  f.chkSuprimir_Contas_Zeradas.SetValue(ui::vbChecked);
  f.cmdProcessar_Click();
  choose(f, 1);  // daily, model 2
  const Sheet& s = f.sheet();
  ASSERT_EQ(s.columns.size(), 5u);  // two days with movement, TOTAL, MÉDIA, %
  EXPECT_EQ(s.columns[0].caption, "05/03/2024");
  EXPECT_EQ(s.columns[1].caption, "07/03/2024");
  EXPECT_EQ(s.rows[0].caption, "DESPESAS FIXAS");
  EXPECT_EQ(cell(s, "ALUGUEL", "05/03/2024"), "R$ 70,00");
  EXPECT_EQ(cell(s, "DESPESAS FIXAS", "05/03/2024"), "R$ 70,00");
  EXPECT_EQ(cell(s, "SAÍDAS", "TOTAL"), "R$ 80,12");
  EXPECT_EQ(cell(s, "SAÍDAS", "MÉDIA"), "R$ 40,06");
  EXPECT_EQ(cell(s, "ENTRADAS", "07/03/2024"), "R$ 300,00");
  EXPECT_EQ(cell(s, "ENTRADAS", "%"), "-");
  EXPECT_EQ(cell(s, "ALUGUEL", "%"), "87,37%");
  EXPECT_EQ(cell(s, "SAÍDAS", "%"), "100,00%");
  // The grid shows the sheet: the group row bold and coloured, its account under it.
  ASSERT_GE(f.rptAnalise.Records().Count(), 3);
  const ui::ReportRecord& group = f.rptAnalise.Records().Record(0);
  EXPECT_EQ(group.Item(5).Value().text_or_empty(), "DESPESAS FIXAS");
  EXPECT_TRUE(group.Item(6).Bold());
  EXPECT_EQ(group.Childs().Record(0).Item(3).Value().text_or_empty(), kRent);
  int row = 0, column = 0;
  ASSERT_TRUE(f.Localizar_Celula(7, 3, 2024, kPower, row, column));
  EXPECT_EQ(column, 7);
  EXPECT_FALSE(f.Localizar_Celula(6, 3, 2024, kPower, row, column));
}

TEST_F(RealisedScreenTest, AViewPrintsInTheChosenOrientationAndExportsToCsv) {
  frmFluxoCaixa& f = open();
  f.cmdProcessar_Click();
  host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& d) {
    EXPECT_EQ(d.Caption(), "Orientação de Impressão");
    d.cboGeneric.SetListIndex(1);  // "Retrato"
    d.cmdOk.Click();
  });
  f.cmdPrint_Click();
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "Fluxo de Caixa - PREVIEW");
  ASSERT_NE(preview->pages(), nullptr);
  EXPECT_FALSE(preview->pages()->setup.landscape);
  preview->Unload();

  conn().execute("UPDATE VOQ_User SET cuse_exportacao_grid = 1");
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "fluxo").string();
  host.answer_file(path);
  host.answer("O arquivo CSV foi gerado com sucesso!", ui::vbOK);
  f.cmdExportCSV_Orc_Sint_Click();
  EXPECT_TRUE(std::filesystem::exists(path + ".csv"));
  std::filesystem::remove(path + ".csv");
}

}  // namespace
}  // namespace finance::test
