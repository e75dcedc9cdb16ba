// The titles page: the list the filters give, its columns and decoration, the footer and the
// marked totals, clearing the filters.
#include <functional>

#include "core/screens/forms/form_instances.h"
#include "finance/title_console/tests/title_console_fixture.h"

namespace finance::title_console::test {
namespace {

using finance::test::money;

// Lists titles through the console and compares what the grid, its footer and the status bar show
// with figures worked out by hand. The filter test runs a table of settings over one set of four
// titles; the other two build titles whose decoration and totals are known. Data is written by SQL
// before cmdRefreshGrid_Click, which loads the grid. The comparisons with listed() check the order
// of the titles as well as which ones appear.
class TitleGridTest : public TitleConsoleTest {};

// Each filter of the panel, set on a console listing four receivables, keeps the titles it
// should: A (100, due 10/03, paid 50 on the 13th), B (250, due 20/03, renegotiated into C),
// C (300, new title of the renegotiation), D (80, other customer, without a position).
TEST_F(TitleGridTest, EachFilterKeepsTheTitlesItNames) {
  const std::string a = add({.value = "100", .document = "A-100", .due = "2026-03-10"});
  post(2, a, kSettle, "50");
  // Gives the settlement a known day for the filter on the 13th. The movement type is in the
  // condition so that the issue movement of the same title keeps its date.
  conn().execute(
      "UPDATE Account_ToReceive_Moviment SET remo_movi_date = '2026-03-13' WHERE"
      " remo_tore_fkey = $1 AND remo_mofi_fkey = $2",
      {db::Value(a), db::Value(kSettle)});
  const std::string b = add({.value = "250", .document = "B-250", .due = "2026-03-20"});
  const std::string c = add({.value = "300", .document = "C-300", .due = "2026-03-25"});
  add({.value = "80", .document = "D-80", .due = "2026-03-28", .party = "01000002"});
  // B becomes the replaced title and C the new one. Hence "nunca desdobrados" leaves out both,
  // while "títulos finais" leaves out B alone.
  conn().execute(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_new__tore_fkey, rere_old__tore_fkey)"
      " VALUES ($1, $2)",
      {db::Value(c), db::Value(b)});
  conn().execute("INSERT INTO Account_Position (acpo_pkey, acpo_desc) VALUES ('001', 'BANCO')");
  conn().execute(
      "UPDATE Account_ToReceive SET tore_acpo_fkey = '001' WHERE tore_docu_numb <> 'D-80'");

  // An empty listed means that no title may match. The search text with quotes has to be looked
  // for literally; read as part of the condition, its OR would let other titles through.
  struct Case {
    const char* name;
    std::function<void(frmAccount_Maintenance_New&)> set;
    const char* listed;
  } cases[] = {
      {"sem filtros", [](auto&) {}, "A-100,B-250,C-300,D-80"},
      {"documento", [](auto& f) { f.txtDocumento.SetText("-2"); }, "B-250"},
      {"texto com aspas", [](auto& f) { f.txtDocumento.SetText("x' OR '1'='1"); }, ""},
      {"sacado", [](auto& f) { f.txtSacado_Cedente.SetText("DOIS"); }, "D-80"},
      {"faixa de quitação 50 +/- 10",
       [](auto& f) {
         // Entry 2 of the list compares the settled amount: 50 +/- 10 runs from 40 to 60 and takes
         // in A's 50. The next case sets a variation but no amount, which leaves the list
         // unfiltered.
         f.cboFaixa.SetListIndex(2);
         f.txtFaixa.SetText("50");
         f.txtFaixa_Variacao.SetText("10");
       },
       "A-100"},
      {"faixa zero não filtra", [](auto& f) { f.txtFaixa_Variacao.SetText("1000"); },
       "A-100,B-250,C-300,D-80"},
      {"vencimento de 15 a 25",
       [](auto& f) {
         // B, due on the 20th, is inside, and C, due on the 25th, shows that the end day counts; A
         // on the 10th and D on the 28th fall out.
         f.optVencimento.SetValue(true);
         f.dtrPeriodo.SetStartDate(vb::DateTime::from_parts(2026, 3, 15));
         f.dtrPeriodo.SetEndDate(vb::DateTime::from_parts(2026, 3, 25));
       },
       "B-250,C-300"},
      {"quitação no dia 13",
       [](auto& f) {
         f.optQuitacao.SetValue(true);
         f.dtrPeriodo.SetStartDate(vb::DateTime::from_parts(2026, 3, 13));
         f.dtrPeriodo.SetEndDate(vb::DateTime::from_parts(2026, 3, 13));
       },
       "A-100"},
      {"parcialmente liquidados", [](auto& f) { f.chkParcial.SetValue(1); }, "A-100"},
      {"totalmente pendentes", [](auto& f) { f.chkTotalPendente.SetValue(1); }, "B-250,C-300,D-80"},
      {"as três posições",
       [](auto& f) {
         // The three states together cover all four titles, so the result equals that of no
         // filter.
         f.chkParcial.SetValue(1);
         f.chkTotalPendente.SetValue(1);
         f.chkTotalLiquidado.SetValue(1);
       },
       "A-100,B-250,C-300,D-80"},
      {"desdobrados", [](auto& f) { f.optReneg_Old.SetValue(true); }, "B-250"},
      {"oriundos", [](auto& f) { f.optReneg_New.SetValue(true); }, "C-300"},
      {"nunca desdobrados", [](auto& f) { f.optReneg_Nunca.SetValue(true); }, "A-100,D-80"},
      {"títulos finais", [](auto& f) { f.optReneg_Finais.SetValue(true); }, "A-100,C-300,D-80"},
      {"sem posição", [](auto& f) { f.cboCarteira.SetListIndex(1); }, "D-80"},
      {"posição diferente de BANCO",
       [](auto& f) {
         // Entry 2 is BANCO. D has to be listed though its position is null, which a bare SQL <>
         // comparison would drop.
         f.cboCarteira.SetListIndex(2);
         f.optCarteira_Diferente.SetValue(true);
       },
       "D-80"},
      {"sacados escolhidos",
       [](auto& f) { f.perSacado_Cedente.AddEntry("01000002", "CLIENTE DOIS"); }, "D-80"},
  };
  // A new console for each case, unloaded at the end, keeps one case's filters out of the next.
  for (const Case& k : cases) {
    frmAccount_Maintenance_New& f = console();
    k.set(f);
    f.cmdRefreshGrid_Click();
    EXPECT_EQ(listed(f), k.listed) << k.name;
    Forms().unload<frmAccount_Maintenance_New>();
  }
}

// One row per title with all 53 columns; the days, the settlement and the cheque state are
// decorated; the footer averages the term by issued value; marks add up in the status bar.
TEST_F(TitleGridTest, RowsShowTheirDaysChequesAndTotals) {
  // Terms run from issue to due date: 1 to 31 March is 30 days for A, 1 March to 30 April is 60
  // for B.
  const std::string a =
      add({.value = "1000", .document = "A", .issued = "2026-03-01", .due = "2026-03-31"});
  const std::string b =
      add({.value = "3000", .document = "B", .issued = "2026-03-01", .due = "2026-04-30"});
  post(2, a, kSettle, "1000");
  // Paid on 3 April against a due date of 31 March gives A its "3 Dias"; B, unpaid, shows "0 Dias"
  // and no date.
  conn().execute(
      "UPDATE Account_ToReceive_Moviment SET remo_movi_date = '2026-04-03' WHERE remo_mofi_fkey ="
      " $1",
      {db::Value(kSettle)});
  // A credit account of the customer with two accounts: the title is still listed once.
  conn().execute(
      "INSERT INTO Bank_Account (bacc_pkey, bacc_code, bacc_cust_fkey) VALUES ('C1', 'C1',"
      " '01000001'), ('C2', 'C2', '01000001')");
  cheque("##1", "10");
  cheque("##2", "10");
  // The two cheques now differ in chec_stat, so A's cell comes out green and B's red.
  conn().execute("UPDATE Checks SET chec_stat = 'CP' WHERE chec_pkey = '##2'");
  conn().execute(
      "INSERT INTO Checks_Account (chac_pkey, chac_chec_fkey, chac_tore_fkey) VALUES ('L1', '##1',"
      " $1), ('L2', '##2', $2)",
      {db::Value(a), db::Value(b)});
  conn().execute("INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_tore_fkey) VALUES ('E1', $1)",
                 {db::Value(b)});

  frmAccount_Maintenance_New& f = console();
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(listed(f), "A,B");
  EXPECT_EQ(f.rptTitulo.Columns().Count(), col::kCount);
  EXPECT_EQ(f.stdStatus.Panel(2).Text(), "2 títulos localizados...");
  ui::ReportRecord& ra = row(f, 0);
  ui::ReportRecord& rb = row(f, 1);
  EXPECT_EQ(ra.Item(col::kPrazo).Caption(), "30 Dias");
  EXPECT_EQ(ra.Item(col::kPrazoPagto).Caption(), "3 Dias");
  EXPECT_EQ(ra.Item(col::kDataPagto).Caption(), "03/04/2026");
  EXPECT_EQ(rb.Item(col::kPrazoPagto).Caption(), "0 Dias");
  EXPECT_EQ(rb.Item(col::kDataPagto).Caption(), "");
  EXPECT_EQ(ra.Item(col::kCheque).Caption(), "SIM");
  EXPECT_EQ(ra.Item(col::kCheque).ForeColor(), ui::RGB(0, 128, 0));
  EXPECT_EQ(rb.Item(col::kCheque).ForeColor(), ui::RGB(255, 0, 0));
  EXPECT_EQ(rb.Item(col::kCRM).Icon(), f.imgColumn.IndexOf("CRM"));
  EXPECT_EQ(ra.Item(col::kCRM).Icon(), -1);
  EXPECT_EQ(ra.Item(51).Value().text_or_empty(), "123.456.789-09");
  // (1000 × 30 + 3000 × 60) / 4000 = 52,5 days.
  ASSERT_EQ(f.rptTitulo.FooterRecords().Count(), 1);
  // Weighted by value, B's 60 days pull the result above the plain average of 45.
  EXPECT_EQ(f.rptTitulo.FooterRecords().Record(0).Item(col::kPrazo).Caption(), "52,5 Dias");

  mark(f, 0);
  mark(f, 1);
  EXPECT_EQ(f.stdStatus.Panel(5).Text(), vb::Format(db::Value(money("4000")), "Currency"));
  mark(f, 0, false);
  EXPECT_EQ(f.stdStatus.Panel(5).Text(), vb::Format(db::Value(money("3000")), "Currency"));
  // B is still marked here, so clearing must also bring the marked total back to zero.
  f.cmdLimpar_Click();
  EXPECT_EQ(f.rptTitulo.Records().Count(), 0);
  EXPECT_EQ(f.stdStatus.Panel(5).Text(), vb::Format(db::Value(vb::Currency()), "Currency"));
  EXPECT_EQ(f.stdStatus.Panel(2).Text(), "0 títulos localizados...");
}

// Payables: commission columns read "N/A", the cost-centre split is written out, and the
// payables restriction of the installation hides the restricted cash-flow accounts.
TEST_F(TitleGridTest, PayablesShowTheirSplitAndHideRestrictedAccounts) {
  const std::string a = add({.nature = 1, .value = "100", .document = "P1"});
  conn().execute("INSERT INTO Account (acco_pkey, acco_desc) VALUES ('A', 'ADM'), ('B', 'VENDAS')");
  conn().execute(
      "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey, toac_percent)"
      " VALUES ('1', $1, 'A', 60), ('2', $1, 'B', 40)",
      {db::Value(a)});
  frmAccount_Maintenance_New& f = console(1);
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(listed(f), "P1");
  EXPECT_EQ(row(f, 0).Item(col::kLibComissao).Caption(), "N/A");
  // A slash follows each part, the last included, and the percentages use a decimal point.
  EXPECT_EQ(row(f, 0).Item(47).Value().text_or_empty(), "ADM (60.00%) / VENDAS (40.00%) / ");

  // The restriction is switched on with the console already open, so the refresh has to pick it
  // up. The setting holds the key inside SQL quotes, and 01001000001 is the account add() puts on
  // payables, so P1 disappears.
  Session().CustomizationId = "QUENDA_PELVORA";
  set_setting("QUENDA_FINA_RESTR_CAFL", "'01001000001'");
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(listed(f), "");
}

}  // namespace
}  // namespace finance::title_console::test
