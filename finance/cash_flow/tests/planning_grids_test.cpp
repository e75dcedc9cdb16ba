// The planning screen's cash-flow grids on the real database: the synthetic projected grid with
// and without groups and with percentage columns, the analytic daily list, the summary by runs
// of days and the synthetic realised grid.
#include <gtest/gtest.h>

#include "finance/cash_flow/tests/cash_flow_fixture.h"
#include "finance/screens/cash_flow/Cls_Grafics_Qry_Financeiro.h"
#include "platform/ui/constants.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"

namespace finance::test {
namespace {

using cash_flow::ProjectionFilter;

// A bare form to own the grid, so the layouts can be drawn without the planning screen itself.
struct GridForm : ui::Form {
  GridForm() : ui::Form("frmGridTest") {}
  ui::FlexGrid grid{this, "grid"};
};

// The projection is run once in SetUp and the tests then lay out that same run in different ways.
// The realised grid is the exception: it counts the movements its own test adds.
class PlanningGridsTest : public CashFlowTest {
 public:
  void SetUp() override {
    CashFlowTest::SetUp();
    // The first argument tells the sides apart: 2 is a receivable, 1 a payable. With 100 in and
    // 500 out on 5 March and 200 out on 6 March, the two days come to -400 and -200.
    open_title(2, "R1", kSales, "100", day(2024, 3, 5));
    open_title(1, "P1", kRent, "500", day(2024, 3, 5));
    open_title(1, "P2", kPower, "200", day(2024, 3, 6));
    ProjectionFilter f;
    f.first_day = day(2024, 3, 1);
    f.last_day = day(2024, 3, 31);
    // The run must exist before any layout is drawn. A fatal failure here makes the test framework
    // skip the test body, so no grid is compared against a missing run.
    ASSERT_TRUE(Cls_Grafics_Qry_Financeiro().MontaGrid_Futuro(f));
  }

  // The number picks the layout: 1 by day, 2 by month, 3 the analytic list, 4 the summary, 5 by
  // groups with balances carried on. The run length of 7 days and the balance of 1000 are fixed
  // here and show in the summary.
  void layout(int number, bool groups, bool perc = false, bool over_credits = false) {
    Cls_Grafics_Qry_Financeiro().MontaGrid_Futuro_Layout_New(
        number, form.grid, 7, day(2024, 3, 1), day(2024, 3, 1), day(2024, 3, 20), false, groups,
        perc, over_credits, {kBank}, 1000, false);
  }

  // Every row of the grid, its cells joined by "|".
  std::vector<std::string> lines() {
    // An empty cell still leaves its bar, so the strings check the number of columns as well. In
    // the synthetic grids the last column holds the account's key and stays empty on headings and
    // totals.
    std::vector<std::string> out;
    for (int r = 0; r < form.grid.Rows(); ++r) {
      std::string line;
      for (int c = 0; c < form.grid.Cols(); ++c)
        line += (c ? "|" : "") + form.grid.TextMatrix(r, c);
      out.push_back(line);
    }
    return out;
  }

  GridForm form;
};

TEST_F(PlanningGridsTest, TheSyntheticGridPlacesEachAmountAndSumsTheBlocks) {
  layout(1, false);
  // Disbursements carry a minus sign here, so the general total is a plain sum: 100 - 500 = -400.
  // The forecast bank balance stays 0 because the run in SetUp names no analysed accounts,
  // whatever balance the layout is given.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "|05/03/2024|06/03/2024|TOTAL|",
                         "(+) INGRESSOS||||",
                         "         VENDAS|100,00|0,00|100,00|010010201",
                         "SUB-TOTAL|100,00|0,00|100,00|",
                         "(-) DESEMBOLSOS||||",
                         "         ALUGUEL|-500,00|0,00|-500,00|010010101",
                         "         ENERGIA|0,00|-200,00|-200,00|010010102",
                         "SUB-TOTAL|-500,00|-200,00|-700,00|",
                         "TOTAL GERAL|-400,00|-200,00|-600,00|",
                         "SALDO BANCÁRIO PREVISTO|0,00|0,00||",
                     }));
  EXPECT_EQ(form.grid.cell(8, 1).fore_color, ui::RGB(255, 0, 0));

  layout(2, true, true);  // by month, grouped, each block its own base
  const std::vector<std::string> by_month = lines();
  EXPECT_EQ(by_month[0], "|03/2024||TOTAL|");
  EXPECT_EQ(by_month[2], "     (Não Classificado)|||0,00|");  // header: a total only
  EXPECT_EQ(by_month[3], "         VENDAS|100,00|100,00%|100,00|010010201");
  // The base is the block's own total: 500 of 700 is 71,43 %. The general total is measured
  // against the receipts instead, so -600 over 100 gives -600,00 %.
  EXPECT_EQ(by_month[8], "         ALUGUEL|-500,00|71,43%|-500,00|010010101");
  EXPECT_EQ(by_month[10], "     (Sub-Total DESPESAS FIXAS)|-700,00|100,00%|-700,00|");
  EXPECT_EQ(by_month[12], "TOTAL GERAL|-600,00|-600,00%|-600,00|");

  layout(2, true, true, true);  // disbursements over the receipts, never negative
  // The same 500 is now set against the receipts of 100, hence 500 %.
  EXPECT_EQ(lines()[8], "         ALUGUEL|-500,00|500,00%|-500,00|010010101");
}

TEST_F(PlanningGridsTest, TheGridByGroupsCarriesEachPeriodsCloseIntoTheNext) {
  // The balance is entered after SetUp has made the run, so the run's own rows know nothing of it.
  balance("S1", kBank, day(2024, 3, 1), "1000");
  layout(5, true);
  // The first day closes at 1.000 + 100 - 500 = 600, which opens the second day, and that closes
  // at 600 - 200 = 400. The bank's own row shows a dash there because the carried amount appears
  // only in the subtotal. The TOTAL column adds the days as they stand, carried balance included.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "|05/03/2024|06/03/2024|TOTAL|",
                         "(+) INGRESSOS|||0,00|",
                         "   (SALDO INICIAL)|||0,00|",
                         "      (BANCO DO BRASIL[1])|1.000,00|-|1.000,00|",
                         "   (SUB-TOTAL: Saldo Inicial)|1.000,00|600,00|1.600,00|",
                         "   (ENTRADAS)|||0,00|",
                         "      (Não Classificado)|||0,00|",
                         "         VENDAS|100,00|0,00|100,00|010010201",
                         "      (SUB-TOTAL Não Classificado)|100,00|0,00|100,00|",
                         "   (SUB-TOTAL: Entradas)|100,00|0,00|100,00|",
                         "(SUB-TOTAL INGRESSOS)|1.100,00|600,00|1.700,00|",
                         "(-) DESEMBOLSOS|||0,00|",
                         "   (DESPESAS FIXAS)|||0,00|",
                         "      ALUGUEL|-500,00|0,00|-500,00|010010101",
                         "      ENERGIA|0,00|-200,00|-200,00|010010102",
                         "   (SUB-TOTAL: DESPESAS FIXAS)|-500,00|-200,00|-700,00|",
                         "SUB-TOTAL|-500,00|-200,00|-700,00|",
                         "RESUMO|||0,00|",
                         "     INGRESSOS|1.100,00|600,00|1.700,00|",
                         "     DESEMBOLSOS|-500,00|-200,00|-700,00|",
                         "TOTAL GERAL|600,00|400,00|1.000,00|",
                     }));
  // Row 19 is the summary's disbursements and row 20 the general total: negative amounts are red,
  // positive ones blue.
  EXPECT_EQ(form.grid.cell(19, 1).fore_color, ui::RGB(255, 0, 0));
  EXPECT_EQ(form.grid.cell(20, 1).fore_color, ui::RGB(0, 0, 255));
}

TEST_F(PlanningGridsTest, TheAnalyticListAndTheSummaryReadTheRun) {
  layout(3, false);
  const std::vector<std::string> analytic = lines();
  // A heading and one row for each of the three titles. The receivable falls between the two
  // payables, as the larger outflow leads its day.
  ASSERT_EQ(analytic.size(), 4u);
  EXPECT_EQ(analytic[1], "05/03/2024|ALUGUEL|P1|FORNECEDOR UM|PAGAR|-500,00|0,00|P1");
  EXPECT_EQ(analytic[3], "06/03/2024|ENERGIA|P2|FORNECEDOR UM|PAGAR|-200,00|0,00|P2");
  // Shading alternates from the first data row, so row 1 is grey and row 2 is not.
  EXPECT_EQ(form.grid.cell(1, 1).back_color, ui::RGB(243, 243, 243));
  EXPECT_NE(form.grid.cell(2, 1).back_color, ui::RGB(243, 243, 243));

  layout(4, false);  // runs of 7 days from 1 March to past 20 March, balance 1.000,00
  // Saldo is the balance at the start of a run: 1.000 less the first week's 600 opens the second
  // at 400. Runs are not cut at the last day, so the third ends on 21 March, and weeks without
  // titles keep their line.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "Período |Saldo|Ingressos|Desembolsos|Diferença",
                         "01/03/2024 a 07/03/2024|1.000,00|100,00|-700,00|-600,00",
                         "08/03/2024 a 14/03/2024|400,00|0,00|0,00|0,00",
                         "15/03/2024 a 21/03/2024|400,00|0,00|0,00|0,00",
                     }));
}

TEST_F(PlanningGridsTest, TheRealisedGridCountsSettlementsLessReversalsOfTheBranch) {
  // The accounts of P1 and R1 go to branch 001 and that of P2 to 002. The filter below sets no
  // branch, yet ENERGIA's 50 must not appear.
  conn().execute(
      "UPDATE Cash_Flow SET cafl_site = '001' WHERE cafl_pkey IN ('010010101', '010010201');"
      " UPDATE Cash_Flow SET cafl_site = '002' WHERE cafl_pkey = '010010102'");
  move(2, "r1", "R1", kSettle, "800", day(2024, 3, 5));
  move(1, "p1", "P1", kSettle, "1000", day(2024, 3, 5));
  move(1, "p2", "P1", kReverse, "100", day(2024, 3, 9));  // a day of reversals alone
  move(1, "p3", "P2", kSettle, "50", day(2024, 3, 5));    // an account of another branch
  cash_flow::RealisedFilter f;
  f.first_day = day(2024, 3, 1);
  f.last_day = day(2024, 3, 31);
  // Movement types are named explicitly: those under settlements add to an amount and those under
  // reversals take from it.
  f.settlements = {kSettle};
  f.reversals = {kReverse};
  Cls_Grafics_Qry_Financeiro().MontaGrid_Sintetico(1, form.grid, f, false, false, false);
  // Disbursements are positive in this grid, unlike the projected one, so the total subtracts
  // them: 800 - 1.000 = -200. On 9 March the lone reversal makes the disbursement -100 and the
  // total therefore +100.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "|05/03/2024|09/03/2024|TOTAL|",
                         "(+) INGRESSOS||||",
                         "         VENDAS|800,00|0,00|800,00|010010201",
                         "SUB-TOTAL|800,00|0,00|800,00|",
                         "(-) DESEMBOLSOS||||",
                         "         ALUGUEL|1.000,00|-100,00|900,00|010010101",
                         "SUB-TOTAL|1.000,00|-100,00|900,00|",
                         "TOTAL GERAL|-200,00|100,00|-100,00|",
                     }));
  f.first_day = f.last_day = day(2020, 1, 1);
  // The answer must be queued before the call, because the message comes up while the grid is
  // being built.
  host.answer("Não existem registros no período e filtros selecionados!", ui::vbOK);
  Cls_Grafics_Qry_Financeiro().MontaGrid_Sintetico(1, form.grid, f, false, false, false);
  // The grid still held the eight rows of the previous call; an empty period has to clear them and
  // leave a single row.
  EXPECT_EQ(form.grid.Rows(), 1);
}

}  // namespace
}  // namespace finance::test
