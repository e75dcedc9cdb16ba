// The cash-flow analysis screen through the headless Host: what processing refuses, a forecast
// with the balances of the analysed accounts shown in each layout, a realised run restricted to
// a bank account, and the details of a row of the analytic list.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "finance/cash_flow/tests/cash_flow_fixture.h"
#include "finance/screens/cash_flow/frmCash_Flow_An.h"
#include "finance/screens/cash_flow/frmCash_Flow_Graph.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "purchasing/screens/buy_orders/buy_order_entry_commands.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"

namespace finance::test {
namespace {

using cash_flow::frmCash_Flow_An;

// Drives the analysis screen as a user would: rows are seeded in the database, controls are set,
// handlers are called, and the result is read back from the grid, the chart, the dialogs or the
// tables. The base data is a receivable of 100 due on 16/03/2026, a payable of 40 due on
// 17/03/2026 and a bank balance of 1000, so a forecast ends at 1060. Answers to message boxes and
// handlers for modal windows have to be registered before the call that raises them. Rows inserted
// after a run appear only once the layout is refilled.
class CashFlowAnalysisTest : public CashFlowTest {
 public:
  void SetUp() override {
    CashFlowTest::SetUp();
    open_title(2, "R1", kSales, "100", day(2026, 3, 16));
    open_title(1, "P1", kRent, "40", day(2026, 3, 17));
    balance("S1", kBank, day(2026, 3, 1), "1000");
  }

  // The form belongs to Forms(), so a test keeps only a reference to it.
  frmCash_Flow_An& screen() {
    frmCash_Flow_An& f = Forms().renew<frmCash_Flow_An>();
    f.Show();
    return f;
  }

  // The entry is found by its key, the layout number as text, so the tests don't depend on the
  // order of the list. Selecting it is enough to redraw the grid, which the tests read straight
  // afterwards.
  static void choose_layout(frmCash_Flow_An& f, int number) {
    f.cboLayout.SetListIndex(ui::find_key(f.cboLayout, std::to_string(number)));
  }
};

TEST_F(CashFlowAnalysisTest, AForecastStartsFromTheAnalysedAccountsAndShowsEachLayout) {
  frmCash_Flow_An& f = screen();
  // The clock stands at 15/03/2026: the forecast runs for ten days.
  EXPECT_EQ(f.dtpFinal.Date().date_part(), day(2026, 3, 25, 0));
  // The bank balance is requested while no account has been chosen, so processing has to stop at
  // the message and leave the analysis page hidden.
  f.chkSaldo.SetValue(ui::vbChecked);
  host.answer(
      "Você optou por realizar Previsão de Saldo Bancário. Esta opção torna obrigatória"
      " a seleção de um Banco e uma Conta Bancária.",
      ui::vbOK);
  f.cmdProcessar_Click();
  EXPECT_FALSE(f.tabFluxo.TabVisible(frmCash_Flow_An::kPageAnalysis));

  f.txtBank_Cod.SetCode("001");
  f.txtBank_Cod.RaiseLookup(ui::kLookupCode);
  // The fixture ties the bank accounts to bank 001, so the lookup by that code offers both of
  // them.
  ASSERT_EQ(f.cboAccount.ListCount(), 2);
  f.cboAccount.SetListIndex(ui::find_key(f.cboAccount, kBank));
  f.cmdInserirConta_Click();
  // Inserting the same account again only gives the message; the list of analysed accounts still
  // holds one entry after processing.
  host.answer("Conta já inserida para análise.", ui::vbOK);
  f.cmdInserirConta_Click();
  f.cmdProcessar_Click();
  ASSERT_TRUE(f.tabFluxo.TabVisible(frmCash_Flow_An::kPageAnalysis));
  EXPECT_EQ(f.panBank_Saldo.Caption(), "1.000,00");
  ASSERT_EQ(f.cboContas.ListCount(), 1);
  EXPECT_NE(f.cboContas.List(0).find("1.000,00"), std::string::npos);
  // Layout 1: by day, the balance after each day.
  EXPECT_EQ(f.flgMovi.TextMatrix(0, 1), "16/03/2026");
  // The balance is the last row of the grid. Column 2 is 17/03/2026, where 1000 + 100 - 40 gives
  // 1.060,00.
  const int balance_row = f.flgMovi.Rows() - 1;
  EXPECT_EQ(f.flgMovi.TextMatrix(balance_row, 0), "SALDO BANCÁRIO PREVISTO");
  EXPECT_EQ(f.flgMovi.TextMatrix(balance_row, 2), "1.060,00");

  // The chart of the run: payments positive, the balance after each day.
  ASSERT_EQ(f.mscEntrada.SeriesCount(), 4);
  EXPECT_EQ(f.mscEntrada.Series(0).name, "Desembolsos");
  ASSERT_EQ(f.mscEntrada.Series(0).points.size(), 2u);
  // Both days have a point in the series although the payable falls on the second. The chart
  // writes the date without leading zeros, unlike the grid's headings.
  EXPECT_EQ(f.mscEntrada.Series(0).points[1].argument, "17/3/2026");
  EXPECT_DOUBLE_EQ(f.mscEntrada.Series(0).points[1].value, 40);
  EXPECT_DOUBLE_EQ(f.mscEntrada.Series(3).points[1].value, 1060);
  // Series 3 is the balance, so clearing its box leaves three series, and the full-screen chart
  // opened below must show the same three.
  f.chkSaldoBanco.SetValue(ui::vbUnchecked);
  EXPECT_EQ(f.mscEntrada.SeriesCount(), 3);
  host.on_modal<cash_flow::frmCash_Flow_Graph>([](cash_flow::frmCash_Flow_Graph& w) {
    EXPECT_EQ(w.mchGraph.SeriesCount(), 3);
    EXPECT_DOUBLE_EQ(w.mchGraph.Series(0).points[1].value, 40);
    w.cmdFechar.Click();
  });
  f.cmdTela_Cheia_Click();

  choose_layout(f, 4);  // the summary starts from the opening balance
  EXPECT_TRUE(f.fraFiltroAnalise.Visible());
  // Row 1 carries the opening balance of 1000 in column 1 and the net movement, 100 - 40 = 60, in
  // column 4.
  EXPECT_EQ(f.flgMovi.TextMatrix(1, 1), "1.000,00");
  EXPECT_EQ(f.flgMovi.TextMatrix(1, 4), "60,00");

  choose_layout(f, 3);  // the analytic list; a payable opens read-only
  // The heading and one row for each title; the payable is due later and therefore stands in row
  // 2.
  ASSERT_EQ(f.flgMovi.Rows(), 3);
  // The click only moves the current cell; the handler called next is what enables the details
  // button for that row.
  f.flgMovi.user_click_cell(2, 1);
  f.flgMovi_Click();
  ASSERT_TRUE(f.cmdDetalhes.Enabled());
  host.on_modal<frmAccount_ToPay>([](frmAccount_ToPay& p) {
    EXPECT_EQ(p.CurrentKey(), "P1");
    EXPECT_FALSE(p.Updatable());
    p.Unload();
  });
  f.cmdDetalhes_Click();
}

TEST_F(CashFlowAnalysisTest, APurchaseOrderRowOpensItsOrder) {
  // One item of 2 units at 10, with nothing delivered or cancelled, under a payment plan of a
  // single instalment of 100 percent.
  conn().execute_script(
      "INSERT INTO installmenting (tall_pkey, tall_code) VALUES ('T10', '10');"
      "INSERT INTO installmenting_day (tald_pkey, tald_tall_fkey, tald_days, tald_perc) VALUES"
      " ('D1', 'T10', 10, 100);"
      "INSERT INTO buy_order (buyo_pkey, buyo_code, buyo_tall_fkey, buyo_cafl_fkey) VALUES"
      " ('B1', '77', 'T10', '010010101');"
      "INSERT INTO buy_order_iten (buoi_pkey, buoi_buyo_fkey, buoi_qty, buoi_deli_qty,"
      " buoi_canc_qty, buoi_unit_pric, buoi_tax2_valu, buoi_deli_date) VALUES ('I1', 'B1', 2, 0,"
      " 0, 10, 0, '2026-03-16')");
  frmCash_Flow_An& f = screen();
  f.chkPedCompra.SetValue(ui::vbChecked);
  f.cmdProcessar_Click();
  choose_layout(f, 3);
  // Row 0 holds the headings, so -1 means not found and the assertion below stops the test before
  // a wrong row is clicked.
  int row = -1;
  for (int r = 1; r < f.flgMovi.Rows(); ++r)
    if (f.flgMovi.TextMatrix(r, 4) == "COMPRAS") row = r;
  ASSERT_GT(row, 0);
  f.flgMovi.user_click_cell(row, 1);
  f.flgMovi_Click();
  // The openers have to be installed before the details button is clicked, because the order's
  // form belongs to the purchasing module. The flag shows that the modal handler really ran, and
  // with it the key check inside.
  purchasing::install_buy_order_openers();
  bool opened = false;
  host.on_modal<purchasing::frmProduct_Request>([&](purchasing::frmProduct_Request& order) {
    opened = true;
    EXPECT_EQ(order.CurrentKey(), "B1");
    order.Unload();
  });
  f.cmdDetalhes_Click();
  EXPECT_TRUE(opened);
}

TEST_F(CashFlowAnalysisTest, ChequesInCustodyAreProjectedOnTheSystemsAccount) {
  cheque("CH1", "250");
  cheque("CH2", "90");  // moved out of the cheque-only account again
  // CH1 has one movement of 250 in the cheque-only account, while CH2 went in with 90 and out with
  // -90. The reserved cash-flow account and group already exist with a wrong description and
  // nature, so the run has to correct them and not merely insert them.
  conn().execute_script(
      "UPDATE Bank_Account SET bacc_apenas_cheque = 1 WHERE bacc_pkey = 'BANCO2';"
      "UPDATE Checks SET chec_cred_date = '2026-03-18', chec_sacado = 'JOSÉ';"
      "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu) VALUES"
      " ('BM1', 'BANCO2', 250), ('BM2', 'BANCO2', 90), ('BM3', 'BANCO2', -90);"
      "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey) VALUES"
      " ('BM1', 'CH1'), ('BM2', 'CH2'), ('BM3', 'CH2');"
      "INSERT INTO Cash_Flow_Group (cfgr_pkey, cfgr_desc) VALUES ('#0000#001', 'MUDADO');"
      "INSERT INTO Cash_Flow (cafl_pkey, cafl_desc, cafl_natu) VALUES ('#0000#001', 'MUDADO',"
      " 'D')");
  frmCash_Flow_An& f = screen();
  f.chkChequeCustodia.SetValue(ui::vbChecked);
  f.cmdProcessar_Click();
  // The three columns are joined without separators: description CHEQUE EM CUSTODIA, nature I,
  // group #0000#001.
  EXPECT_EQ(text("SELECT cafl_desc || cafl_natu || cafl_cfgr_fkey FROM Cash_Flow WHERE cafl_pkey"
                 " = '#0000#001'"),
            "CHEQUE EM CUSTODIAI#0000#001");
  EXPECT_EQ(text("SELECT cfgr_desc FROM Cash_Flow_Group WHERE cfgr_pkey = '#0000#001'"), "CHEQUES");
  // The custody value is the sum of the cheque's movements in the cheque-only account: 250 for
  // CH1, and 90 - 90 = 0 for CH2.
  EXPECT_EQ(amount("SELECT chec_valor_custodia FROM Checks WHERE chec_pkey = 'CH1'"), money("250"));
  EXPECT_EQ(amount("SELECT chec_valor_custodia FROM Checks WHERE chec_pkey = 'CH2'"), money("0"));
  choose_layout(f, 3);
  // The checks inside the loop run only on a matching row, so the flag is needed to fail the test
  // when CH1 is absent.
  bool found = false;
  for (int r = 1; r < f.flgMovi.Rows(); ++r)
    if (f.flgMovi.TextMatrix(r, 7) == "CH1") {
      found = true;
      EXPECT_EQ(f.flgMovi.TextMatrix(r, 4), "RECEBER (CHEQUE)");
      EXPECT_EQ(f.flgMovi.TextMatrix(r, 3), "CHEQUE - JOSÉ");
    }
  EXPECT_TRUE(found);
}

TEST_F(CashFlowAnalysisTest, ARealisedRunListsItsBankAccountsAndNeedsASettlementType) {
  move(2, "r1", "R1", kSettle, "100", day(2026, 3, 10), kBank);
  move(1, "p1", "P1", kSettle, "40", day(2026, 3, 11), kOtherBank);
  conn().execute("UPDATE Cash_Flow SET cafl_site = '001'");
  frmCash_Flow_An& f = screen();
  f.optQuitados.SetValue(true);
  // Entry 0 stands for the whole list; the bank accounts themselves start at index 1.
  ASSERT_EQ(f.cboContas.List(0), "<TODAS DESTA LISTA>");
  f.cmdProcessar_Click();
  ASSERT_TRUE(f.tabFluxo.TabVisible(frmCash_Flow_An::kPageAnalysis));
  EXPECT_EQ(f.flgMovi.TextMatrix(0, 1), "10/03/2026");
  EXPECT_EQ(f.flgMovi.TextMatrix(f.flgMovi.Rows() - 1, 0), "TOTAL GERAL");
  // Columns 1 and 2 are the two days with movement and column 3 is the total: 100 - 40 = 60.
  EXPECT_EQ(f.flgMovi.TextMatrix(f.flgMovi.Rows() - 1, 3), "60,00");
  // The realised chart: payments negative, a reversal takes back its settlement.
  move(1, "p2", "P1", kReverse, "10", day(2026, 3, 11), kOtherBank);
  // The reversal was written straight to the database after processing, so the grid and chart know
  // it only after this refill.
  f.cboLayout_Click();                  // the layout refills the realised rows
  f.cboFormatoGrafico.SetListIndex(1);  // by month
  ASSERT_EQ(f.mscEntrada.SeriesCount(), 3);
  ASSERT_EQ(f.mscEntrada.Series(0).points.size(), 1u);
  EXPECT_EQ(f.mscEntrada.Series(0).points[0].argument, "3/2026");
  // Both payable movements fall in March and make one point: -40 + 10 = -30. The result in series
  // 2 is then 100 - 30 = 70.
  EXPECT_DOUBLE_EQ(f.mscEntrada.Series(0).points[0].value, -30);
  EXPECT_DOUBLE_EQ(f.mscEntrada.Series(2).points[0].value, 70);

  // Restricted to one bank account, the other's payment leaves the grid.
  f.cboContas.SetListIndex(ui::find_key(f.cboContas, kBank));
  // Without the payment of 11/03 its column disappears too, so the total moves from column 3 to
  // column 2.
  EXPECT_EQ(f.flgMovi.TextMatrix(f.flgMovi.Rows() - 1, 2), "100,00");

  // Each removal asks for its own confirmation, so an answer is queued on every pass. The loop
  // ends with the entry for the whole list and one account left.
  while (f.cboContas.ListCount() > 2) {
    f.cboContas.SetListIndex(1);
    host.answer("Confirma remoção desta conta no cálculo de fluxo de caixa realizado?", ui::vbYes);
    f.cmdRemover_Conta_Click();
  }
  f.cboContas.SetListIndex(1);
  host.answer("Você deve manter ao menos uma conta na relação.", ui::vbOK);
  f.cmdRemover_Conta_Click();

  // With the settlement types emptied, processing must refuse, and the analysis page that the
  // first run had shown must be hidden again.
  f.tabFluxo.SetTab(frmCash_Flow_An::kPageFilters);
  while (f.cboMotyCred.ListCount() > 0) f.cmdRemoveCred.Click();
  host.answer("É obrigatório a especificação de pelo menos 1 movimento de baixa.", ui::vbOK);
  f.cmdProcessar_Click();
  EXPECT_FALSE(f.tabFluxo.TabVisible(frmCash_Flow_An::kPageAnalysis));
}

}  // namespace
}  // namespace finance::test
