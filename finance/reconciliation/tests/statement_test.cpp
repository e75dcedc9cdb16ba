// The statement through the headless Host: the period and nature it reads, the running
// balances with the opening balance and the consistency check, the totals and balance panels,
// a movement that settles several titles shown once, the account lists and summaries, and the
// screen reached from the main window's command.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "finance/reconciliation/tests/reconciliation_fixture.h"
#include "finance/screens/reconciliation/reconciliation_commands.h"
#include "platform/ui/constants.h"
#include "shell/commands/command_registry.h"

namespace finance::test {
namespace {

// The running balances are -30, 70 and 120. The first movement is compensated; the others are not.
class StatementTest : public ReconciliationTest {
 public:
  void SetUp() override {
    ReconciliationTest::SetUp();
    movement(kBank, day(10), "-30", true);
    // At 18:00, so that a period end taken as midnight of 31/03 would miss it.
    movement(kBank, day(31, 3, 18), "100");
    // One day past the period most tests open, so it shows up in the account's latest balance but
    // not in their rows.
    movement(kBank, day(1, 4), "50");
  }
};

TEST_F(StatementTest, ThePeriodEndsWithItsLastDayAndNoEndReadsTheFuture) {
  Screen& f = open(1, day(1), day(31));
  ASSERT_EQ(f.rptBank.Records().Count(), 2);
  EXPECT_EQ(cell(f, 0, col::kDataRef), "10/03/2026");
  EXPECT_EQ(cell(f, 1, col::kDataRef), "31/03/2026");
  EXPECT_EQ(cell(f, 0, col::kValor), "-30,00");
  // The running balance is -30 + 100 = 70.
  EXPECT_EQ(cell(f, 1, col::kSaldo), "70,00");
  EXPECT_EQ(cell(f, 0, col::kC), "S");
  EXPECT_EQ(cell(f, 1, col::kC), "N");
  // An outflow fills the outgoing column, with its sign, and leaves a dash in the incoming one.
  EXPECT_EQ(cell(f, 0, col::kEntrada), "-");
  EXPECT_EQ(cell(f, 0, col::kSaida), "-30,00");
  EXPECT_EQ(row(f, 1).Item(col::kValor).BackColor(), ui::RGB(238, 238, 238));
  EXPECT_EQ(row(f, 1).Item(col::kDocumento).BackColor(), ui::RGB(224, 224, 224));
  ASSERT_EQ(f.rptBank.HeaderRecords().Count(), 1);
  EXPECT_EQ(f.rptBank.HeaderRecords().Record(0).Item(col::kHistorico).Caption(), "SALDO ANTERIOR");
  // The opening balance is worked back from the first row: balance -30 less value -30 gives 0.
  EXPECT_EQ(f.rptBank.HeaderRecords().Record(0).Item(col::kSaldo).Caption(), "R$ 0,00");
  // These totals cover the rows shown: 100 in and 30 out, both without sign. The 50 of 01/04 is
  // not in them.
  EXPECT_EQ(f.panCredito.Caption(), "100,00");
  EXPECT_EQ(f.panDebito.Caption(), "30,00");
  // The panels show the account's latest balances, whatever the period.
  EXPECT_EQ(f.panAmbos.Caption(), "120,00");
  // Just the -30 is compensated. The two panels together check both colours, light red for a
  // negative balance and light green for a positive one.
  EXPECT_EQ(f.panConciliado.Caption(), "-30,00");
  EXPECT_EQ(f.panConciliado.BackColor(), ui::RGB(255, 192, 192));
  EXPECT_EQ(f.panAmbos.BackColor(), ui::RGB(192, 255, 192));

  // Clearing the end date raises the notice at once, so the answer has to be queued before the
  // value is set.
  host.answer(kSlowNotice, ui::vbOK);
  f.dtpFinal.SetValue(std::nullopt);
  EXPECT_EQ(f.rptBank.Records().Count(), 2);  // shown again only by the refresh
  f.cmdRefreshGrid.user_click();
  // Without an end date the movement of 01/04 is read as well.
  EXPECT_EQ(f.rptBank.Records().Count(), 3);
}

TEST_F(StatementTest, EachNatureReadsItsMovementsWithItsBalance) {
  Screen& f = open(1, day(1), std::nullopt, 2);
  ASSERT_EQ(f.rptBank.Records().Count(), 2);
  // The balance shown follows the nature: the uncompensated movements alone give 100 + 50 = 150,
  // without the -30.
  EXPECT_EQ(cell(f, 1, col::kSaldo), "150,00");
  // The opening balance: the first row's balance of the nature less its value.
  EXPECT_EQ(f.rptBank.HeaderRecords().Record(0).Item(col::kSaldo).Caption(), "R$ 0,00");
  // This extra balance column appears only in the detailed view.
  EXPECT_FALSE(f.rptBank.Columns().Find(col::kSaldoNotc)->Visible());
  f.optDetalhado.SetValue(true);
  EXPECT_TRUE(f.rptBank.Columns().Find(col::kSaldoNotc)->Visible());
  // Choosing a nature reads the statement again without the refresh button.
  f.optConciliado.SetValue(true);
  ASSERT_EQ(f.rptBank.Records().Count(), 1);
  EXPECT_EQ(cell(f, 0, col::kSaldo), "-30,00");
  // At the row of 10/03 no uncompensated movement has been posted yet, so that balance is zero
  // there, whatever comes later.
  EXPECT_EQ(cell(f, 0, col::kSaldoNotc), "0,00");
}

TEST_F(StatementTest, ABalanceThatDoesNotFollowTurnsItsRowRedAndIsReportedOnce) {
  // One cent is enough: the stored balance becomes 70.01 while the previous row gives -30 + 100 =
  // 70.00.
  conn().execute(
      "UPDATE Bank_Account_Moviment SET bamo_sald = bamo_sald + 0.01 WHERE bamo_valu = 100");
  // Queued before the screen opens, because the check runs while the statement is being loaded.
  host.answer("INCONSISTÊNCIA DETECTADA", ui::vbOK);
  Screen& f = open(1, day(1), day(31));
  // The first row is sound and keeps its colour, so the mark falls on the row where the sequence
  // breaks and not on the whole statement.
  EXPECT_EQ(row(f, 0).Item(col::kValor).ForeColor(), ui::kDefaultColor);
  EXPECT_EQ(row(f, 1).Item(col::kValor).ForeColor(), ui::RGB(255, 0, 0));
  EXPECT_TRUE(row(f, 1).Item(col::kHistorico).Bold());
  EXPECT_EQ(host.dialog_texts().size(), 1u);
}

TEST_F(StatementTest, AMovementThatSettlesTwoTitlesIsOneRowWithItsParty) {
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_docu_01) VALUES"
      " ('D1', '77', 'FORNECEDOR LTDA', 'FORNEC', '12.345.678/0001-90');");
  // Titles of 100 and 50 paid together by one bank movement of 150.
  const std::string first = title(1, "100");
  const std::string second = title(1, "50");
  conn().execute("UPDATE Account_ToPay SET topa_dist_fkey = 'D1', topa_docu_numb = 'NF 1'");
  post(1, first, kSettle, "150", kBank);
  post(1, second, kSettle, "50");
  // The second settlement was posted without a bank account, so it is tied here to the movement of
  // the first. Two title postings now point to one bank movement.
  conn().execute(
      "UPDATE Account_ToPay_Moviment SET pamo_bamo_fkey = (SELECT bamo_pkey FROM"
      " Bank_Account_Moviment WHERE bamo_valu = -150) WHERE pamo_topa_fkey = $1 AND"
      " pamo_mofi_fkey = $2",
      {second, kSettle});
  Screen& f = open(1, day(10), day(10));
  // On 10/03 there are the -30 of the setup and the -150. A row per title would give three rows
  // and a debit total of 330 instead of 30 + 150 = 180.
  ASSERT_EQ(f.rptBank.Records().Count(), 2);
  EXPECT_EQ(f.panDebito.Caption(), "180,00");
  EXPECT_EQ(cell(f, 1, col::kRazao), "FORNECEDOR LTDA");
  // The party's document number is shown as digits alone, with its punctuation removed.
  EXPECT_EQ(cell(f, 1, col::kDocParte), "12345678000190");
  EXPECT_EQ(cell(f, 1, col::kTitDoc), "NF 1");
}

TEST_F(StatementTest, TheListsAndSummariesShowTheAccountsOfEachKind) {
  // Closes the second current account and adds two credit accounts, one of them closed, so that
  // both lists have something to leave out.
  conn().execute_script(
      "UPDATE Bank_Account_Moviment SET bamo_bacc_fkey = bamo_bacc_fkey;"
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
      " ('C1', '10', 'CLIENTE UM', 'UM'), ('C2', '20', 'CLIENTE DOIS', 'DOIS');"
      "INSERT INTO Bank_Account (bacc_pkey, bacc_code, bacc_cust_fkey, bacc_end__date) VALUES"
      " ('CRED1', 'C1', 'C1', NULL), ('CRED2', 'C2', 'C2', '2026-01-01');"
      "UPDATE Bank_Account SET bacc_end__date = '2026-01-01' WHERE bacc_pkey = 'BANCO2'");
  // Index 0 is not an account but the summary of the chosen kind of accounts.
  Screen& f = open(0, day(1), day(31), 3);
  EXPECT_EQ(f.cboBank_Account.ListCount(), 2);  // the summary and BANCO1
  EXPECT_EQ(f.cboBank_Account.List(0), "<RESUMO DAS CONTAS CORRENTES>");
  ASSERT_EQ(f.rptBank.Records().Count(), 1);
  EXPECT_EQ(f.rptBank.Columns().Find(3)->Caption(), "Saldo Compensado + A Compensar");
  // BANCO1 is the one open current account, and its latest balance is -30 + 100 + 50 = 120.
  EXPECT_EQ(f.rptBank.Records().Record(0).Item(3).Caption(), "R$ 120,00");
  ASSERT_EQ(f.rptBank.FooterRecords().Count(), 1);
  // The summary has no single account behind it, so the lock date, the refresh and command 1 are
  // out of reach, while the report, command 7, stays available.
  EXPECT_FALSE(f.grpBloqueado.Visible());
  EXPECT_FALSE(f.cmdRefreshGrid.Enabled());
  EXPECT_FALSE(f.command_of_id(1)->Enabled());
  EXPECT_TRUE(f.command_of_id(7)->Enabled());
  f.optConciliado.SetValue(true);
  // With the compensated nature chosen, the summary is shown again with that balance, -30.
  EXPECT_EQ(f.rptBank.Records().Record(0).Item(3).Caption(), "-R$ 30,00");

  // Switches the list to customer credit accounts, which replaces both its entries and the
  // summary.
  f.optCC_Cli.SetValue(true);
  // A closed credit account is neither listed nor summed.
  EXPECT_EQ(f.cboBank_Account.ListCount(), 2);
  EXPECT_EQ(f.cboBank_Account.List(0), "<RESUMO DAS CONTAS DE CRÉDITO A CLIENTE>");
  ASSERT_EQ(f.rptBank.Records().Count(), 1);
  EXPECT_EQ(f.rptBank.Columns().Find(1)->Caption(), "Cliente");
  // Commands that post are refused on credit accounts.
  f.cboBank_Account.SetListIndex(1);
  host.answer(
      "Esta função não está disponível para contas de crédito de cliente ou fornecedor. Utilize "
      "as telas e funções criadas especificamente para o controle de crédito.",
      ui::vbOK);
  run(f, 1);
}

TEST_F(StatementTest, RefreshWithoutAnAccountAsksForOne) {
  Screen& f = open(1, day(1), day(31));
  // An index of -1 leaves no account selected.
  f.cboBank_Account.SetListIndex(-1);
  host.answer("É necessário especificar uma conta primeiro!", ui::vbOK);
  f.cmdRefreshGrid_Click();
  // The refused refresh leaves the rows already shown as they were.
  EXPECT_EQ(f.rptBank.Records().Count(), 2);
}

TEST_F(StatementTest, TheMainWindowsCommandOpensTheScreen) {
  shell::CommandRegistry registry;
  reconciliation::add_reconciliation_commands(registry);
  const shell::CommandRegistry::Handler* open_screen = registry.find("CALL_Financ_Extrato");
  // Stops the test before a null handler could be called below.
  ASSERT_NE(open_screen, nullptr);
  (*open_screen)();
  // The handler returns nothing, so the opened screen is fetched from the form registry.
  Screen& f = Forms().get<Screen>();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.Caption(), "Conciliação e Extrato Bancário");
  // Yesterday by the workstation's clock, and the current-account summary.
  EXPECT_EQ(f.dtpInicio.Date(), day(14));
  EXPECT_EQ(f.dtpFinal.Date(), day(14));
  // With the summary as the first view, the user has to pick an account before seeing movements.
  EXPECT_EQ(f.cboBank_Account.ListIndex(), 0);
  EXPECT_EQ(f.CommandBars.Item(1).Controls().Count(), 10);
}

}  // namespace
}  // namespace finance::test
