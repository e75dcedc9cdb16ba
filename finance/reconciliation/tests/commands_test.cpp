// The statement's commands through the headless Host: compensation of one movement (sequence,
// dates, cheques, balances) and of several, its undoing, the lock date that refuses both, the
// deletion with its reversing movements, the in-grid edit, the rights, the francesinha with its
// numbering, and two workstations compensating or numbering at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/forms/form_instances.h"
#include "finance/reconciliation/tests/reconciliation_fixture.h"
#include "finance/screens/banks/frmBank_Account_Conciliation.h"
#include "finance/screens/banks/frmBank_Report.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"

namespace finance::test {
namespace {

using Compensation = banks::frmBank_Account_Conciliation;
// Shared by the lock-date test, where compensation, deletion and the in-grid edit must all be
// refused with this one message.
constexpr const char* kLocked =
    "A conta bancária está bloqueada neste período, não sendo possível movimentá-la.";

// The movements give account kBank the running balances 100 and 60 (100 - 40), none of it
// compensated. The expected strings in the tests below are computed from these two figures.
class CommandsTest : public ReconciliationTest {
 public:
  void SetUp() override {
    ReconciliationTest::SetUp();
    first_ = movement(kBank, day(12), "100");
    second_ = movement(kBank, day(13), "-40");
    cheque("CH1", "100");
    // Ties cheque CH1 to the first movement alone, so compensating, undoing or deleting that
    // movement has to change the cheque's status too.
    conn().execute(
        "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey) VALUES ($1,"
        " 'CH1')",
        {first_});
  }
  // Confirms the compensation dialog on the day.
  void compensate_on(vb::DateTime d) {
    // The handler has to be registered before the command runs, because the dialog is modal and is
    // answered from inside the command. It also has to be the dialog the command opens, so this
    // helper is called just before run(f, 2).
    host.on_modal<Compensation>([d](Compensation& c) {
      c.dtpConc.SetValue(d);
      c.cmdOk.user_click();
    });
  }
  // Reads a movement as one string: compensated flag, bank date, reference date, running balance
  // and compensated balance. The two columns that may be NULL are coalesced to '-', since in SQL
  // one NULL operand makes the whole concatenation NULL. An uncompensated first movement reads "0
  // - 12/03 00:00 100.00 -".
  std::string state(const std::string& key) {
    return text(
        "SELECT bamo_conc || ' ' || COALESCE(to_char(bamo_data_bank, 'DD/MM HH24:MI'), '-') ||"
        " ' ' || to_char(bamo_data_refe, 'DD/MM HH24:MI') || ' ' || bamo_sald::numeric(9,2) ||"
        " ' ' || COALESCE(bamo_sald_conc::numeric(9,2)::text, '-') FROM Bank_Account_Moviment"
        " WHERE bamo_pkey = $1",
        key);
  }
  std::string first_, second_;
};

TEST_F(CommandsTest, CompensatingAMovementMovesItToTheBankDayAndClearsItsCheques) {
  // Index 1 of the account list is kBank and row 0 is the movement of 12/03, because the statement
  // is ordered by date.
  Screen& f = open(1, day(1), day(31));
  select(f, 0);
  compensate_on(day(10));
  run(f, 2);
  // Reconciled on 10/03 at the workstation's time, recalculated from 10/03.
  EXPECT_EQ(state(first_), "1 10/03 10:00 10/03 10:00 100.00 100.00");
  // The second movement keeps 60.00: moving the 100 from 12/03 to 10/03 leaves it before 13/03, so
  // 100 - 40 still holds. Its compensated balance stays NULL because it was not compensated
  // itself.
  EXPECT_EQ(state(second_), "0 - 13/03 00:00 60.00 -");
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = 'CH1'"), "CP");
  EXPECT_EQ(cell(f, 0, col::kC), "S");

  // Taken back: to the day it had before, although it has no predicted date and was registered
  // on 15/03; its cheque deposited.
  select(f, 0);
  // The same command 2 undoes the compensation when the selected movement is already compensated.
  // It then asks this question and opens no date dialog, so no modal handler is registered here.
  host.answer("Este movimento já foi conciliado! Deseja cancelar a conciliação ?", ui::vbYes);
  run(f, 2);
  EXPECT_EQ(state(first_), "0 - 12/03 00:00 100.00 -");
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = 'CH1'"), "DP");
}

// A movement carrying a cheque sent back unpaid is never compensated, by the screen or the store.
TEST_F(CommandsTest, AMovementCarryingAReturnedChequeIsNotCompensated) {
  conn().execute("UPDATE Checks SET chec_stat = 'DV' WHERE chec_pkey = 'CH1'");
  // Kept to compare after both attempts, so that a date, flag or balance changed by a refused
  // compensation would show.
  const std::string before = state(first_);
  std::string failed;
  // The store is called directly first, to prove that the refusal does not depend on the screen.
  // Through the last argument it names the cheque that stopped it.
  EXPECT_EQ(reconciliation::StatementStore().compensate(kBank, {first_}, day(10), &failed),
            reconciliation::Outcome::Returned);
  EXPECT_EQ(failed, "CH1");
  Screen& f = open(1, day(1), day(31));
  select(f, 0);
  compensate_on(day(10));
  // The answer is queued before the command runs, as the message box comes up while run is still
  // executing. The user picks the date first and is refused after confirming the dialog.
  host.answer(
      "Um cheque deste movimento foi devolvido: o movimento não pode ser compensado, e nada foi "
      "conciliado.",
      ui::vbOK);
  run(f, 2);
  EXPECT_EQ(state(first_), before);
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = 'CH1'"), "DV");
}

TEST_F(CommandsTest, APostDatedMovementGoesBackToItsPredictedDay) {
  // Its day, 20/03, lies after the workstation clock's 15/03. The running balance is 100 - 40 + 10
  // = 70.
  const std::string later = movement(kBank, day(20), "10");
  reconciliation::StatementStore store;
  ASSERT_EQ(store.compensate(kBank, {later}, day(15)), reconciliation::Outcome::Done);
  // On 15/03 the movement still comes after the other two, so its running balance stays 70.00. The
  // compensated balance is 10.00 because no other movement of the account is compensated.
  EXPECT_EQ(state(later), "1 15/03 10:00 15/03 10:00 70.00 10.00");
  ASSERT_EQ(store.cancel_compensation(kBank, later), reconciliation::Outcome::Done);
  EXPECT_EQ(state(later), "0 - 20/03 00:00 70.00 -");
  // A second undo changes nothing and says so with its own outcome, so a caller can tell it from a
  // success.
  EXPECT_EQ(store.cancel_compensation(kBank, later), reconciliation::Outcome::NotCompensated);
}

TEST_F(CommandsTest, MarkedMovementsAreCompensatedTogetherOrNotAtAll) {
  Screen& f = open(1, day(1), day(31));
  mark(f, 0);
  mark(f, 1);
  // The total adds the signed values of the marked rows: 100 - 40 = 60.
  EXPECT_EQ(f.panTotalMarcado.Caption(), "R$ 60,00");
  // One row is selected as well, but the marks decide what is compensated: the dialog shows the
  // word for several documents and the total of 60, not the selected row's -40.
  select(f, 1);
  host.on_modal<Compensation>([](Compensation& c) {
    EXPECT_EQ(c.panDocumento.Caption(), "MÚLTIPLOS");
    EXPECT_EQ(c.panValor.Caption(), "R$ 60,00");
    c.dtpConc.SetValue(day(14));
    c.cmdOk.user_click();
  });
  run(f, 2);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment WHERE bamo_conc = 1"), 2);
  // Kind 1 is the compensated balance. With both movements compensated it is 100 - 40 = 60.
  EXPECT_EQ(engine().GetSaldo(kBank, 1), money("60"));

  // With a compensated one among the marks, nothing is done.
  mark(f, 0);
  select(f, 0);
  host.answer(ui::vbOK);
  run(f, 2);
  // The count staying at 2 also shows that a marked movement is not taken back, as a single
  // selected one would be after its question.
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment WHERE bamo_conc = 1"), 2);
}

TEST_F(CommandsTest, TheLockDateRefusesCompensationDeletionAndEditBeforeIt) {
  Screen& f = open(1, day(1), day(31));
  host.on_modal<frmGeneric_DateTime>([](frmGeneric_DateTime& d) {
    EXPECT_EQ(d.Caption(), "Periodo Bloquado");
    // day(12) is midnight, but the lock is stored as the last second of that day, so movements at
    // any hour of 12/03 are locked too.
    d.dtpData.SetValue(day(12));
    d.cmdOk.user_click();
  });
  f.cmdConciliacao_Alterar.user_click();
  EXPECT_EQ(text("SELECT to_char(bacc_data_conciliacao, 'YYYY-MM-DD HH24:MI:SS') FROM"
                 " Bank_Account WHERE bacc_pkey = $1",
                 kBank),
            "2026-03-12 23:59:59");
  EXPECT_EQ(f.lblPeriodo_Permitido.Caption(), "12/03/2026");

  // The movement of 12/03 lies on the lock day; one of 13/03 may not move into it.
  select(f, 0);
  // Two separate checks are exercised. Row 0 is refused for the day it already has, although 14/03
  // is open; row 1 lies on the open 13/03 and is refused for the day it would move to.
  compensate_on(day(14));
  host.answer(kLocked, ui::vbOK);
  run(f, 2);
  select(f, 1);
  compensate_on(day(12));
  host.answer(kLocked, ui::vbOK);
  run(f, 2);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment WHERE bamo_conc = 1"), 0);

  select(f, 0);
  // Deletion asks for confirmation before it checks the lock, so two answers are queued, in that
  // order.
  host.answer(ui::vbYes);
  host.answer(kLocked, ui::vbOK);
  run(f, 4);
  host.answer(kLocked, ui::vbOK);
  // The edit goes through the grid as a user's typing would, and the lock message has to be queued
  // before it.
  f.rptBank.user_edit(*f.rptBank.row_of(row(f, 0)), *f.rptBank.Columns().Find(col::kDocumento),
                      std::string("NOVO"));
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 2);
  // COALESCE lets an untouched NULL document number read as an empty string, so the comparison
  // holds whether the column was NULL or empty.
  EXPECT_EQ(text("SELECT COALESCE(bamo_docu_numb, '') FROM Bank_Account_Moviment WHERE"
                 " bamo_pkey = $1",
                 first_),
            "");
}

TEST_F(CommandsTest, DeletingRemovesTheReversingMovementsAndFreesTheCheques) {
  // The reversal points to the first movement through its foreign key, so deleting the first has
  // to take it along. Of the balances 100 - 40 - 100, only the -40 is left.
  const std::string reversal = movement(kBank, day(14), "-100");
  conn().execute(
      "UPDATE Bank_Account_Moviment SET bamo_mov_estornado_bamo_fkey = $1 WHERE bamo_pkey = $2",
      {first_, reversal});
  Screen& f = open(1, day(1), day(31));
  select(f, 0);
  host.answer("Confirma exclusão do movimento ? ATENÇÃO, esta ação é irreversível.", ui::vbYes);
  // Answers the message box that follows the deletion itself, after the question has been
  // confirmed.
  host.answer(ui::vbOK);
  run(f, 4);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment_Checks"), 0);
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = 'CH1'"), "AD");
  // Kind 3 is the balance of all movements, compensated or not.
  EXPECT_EQ(engine().GetSaldo(kBank, 3), money("-40"));

  // A movement a title's settlement made stays.
  const std::string payable = title(1, "10");
  post(1, payable, kSettle, "10", kBank);
  // The settlement was posted behind the screen's back, so the grid has to be read again before
  // its row can be selected. The new movement then comes first, ahead of the -40 of 13/03.
  f.cmdRefreshGrid_Click();
  select(f, 0);
  host.answer(ui::vbYes);
  host.answer(
      "Este lançamento foi criado através da baixa de um título a pagar. Para excluí-lo, é "
      "necessário cancelar o movimento de baixa diretamente no título, não sendo possível "
      "excluir apenas o movimento bancário.",
      ui::vbOK);
  run(f, 4);
  // What stays is the -40 and the settlement's movement.
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 2);
}

TEST_F(CommandsTest, TheInGridEditStoresTheTrimmedTextAndNeedsTheRight) {
  Screen& f = open(1, day(1), day(31));
  ui::ReportColumn& document = *f.rptBank.Columns().Find(col::kDocumento);
  ui::ReportColumn& history = *f.rptBank.Columns().Find(col::kHistorico);
  f.rptBank.user_edit(*f.rptBank.row_of(row(f, 0)), document, std::string("  DOC 1  "));
  f.rptBank.user_edit(*f.rptBank.row_of(row(f, 0)), history, std::string(""));
  // An emptied history has to be stored as an empty string: a NULL would turn the whole
  // concatenation into NULL instead of "DOC 1||".
  EXPECT_EQ(text("SELECT bamo_docu_numb || '|' || bamo_hist || '|' FROM Bank_Account_Moviment"
                 " WHERE bamo_pkey = $1",
                 first_),
            "DOC 1||");

  // The rights are removed while the screen is already open, so this proves they are checked at
  // each edit and command and not just when the form opens. The compensation is refused before its
  // date dialog, which is why no handler is registered.
  conn().execute("DELETE FROM VOQ_Rights");
  host.answer("Você não possui permissão para alterar movimentos bancários.", ui::vbOK);
  f.rptBank.user_edit(*f.rptBank.row_of(row(f, 1)), document, std::string("X"));
  select(f, 1);
  host.answer("Você não possui permissão para alterar movimentos bancários.", ui::vbOK);
  run(f, 2);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment WHERE bamo_docu_numb = 'X' OR"
                  " bamo_conc = 1"),
            0);
}

TEST_F(CommandsTest, AFrancesinhaTakesTheNextNumberAndRefusesMixedSigns) {
  // Another account holds 7, 12, an empty number and a text. The next number is 13, so the highest
  // is taken across accounts and compared as a number: as text, '7' would beat '12'. The empty and
  // the non-numeric values must not disturb the search.
  conn().execute(
      "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_numero_francesinha)"
      " VALUES ('X1', 'BANCO2', '7'), ('X2', 'BANCO2', '12'), ('X3', 'BANCO2', ''),"
      " ('X4', 'BANCO2', 'ABC')");
  const std::string third = movement(kBank, day(14), "50");
  conn().execute(
      "UPDATE Bank_Account_Moviment SET bamo_numero_francesinha = '5' WHERE"
      " bamo_pkey = $1",
      {first_});
  Screen& f = open(1, day(1), day(31));
  // With nothing marked the command stops at once, so a selected row is not enough here.
  host.answer("Nenhum movimento foi marcado para identificação de francesinha.", ui::vbOK);
  run(f, 9);
  mark(f, 0);
  mark(f, 1);
  // Rows 0 and 1 are 100 and -40, a credit and a debit, and may not share a number.
  host.answer("Não é possível misturar lançamentos de CRÉDTO e DÉBITO na mesma francesinha.",
              ui::vbOK);
  run(f, 9);
  f.cmdLimpar_Click();
  EXPECT_EQ(f.panTotalMarcado.Caption(), "R$ 0,00");
  EXPECT_FALSE(f.Existe_Marcado());
  // Clearing also puts the start date back to yesterday by the workstation's clock (15/03), which
  // leaves just the movement of 14/03 in the period.
  EXPECT_EQ(f.dtpInicio.Date(), day(14));
  f.optAmbos.SetValue(true);  // shows the statement again, from 14/03
  ASSERT_EQ(f.rptBank.Records().Count(), 1);
  mark(f, 0);
  host.answer("Confirma geração da francesinha?", ui::vbYes);
  host.answer(ui::vbOK);
  run(f, 9);
  // string_agg skips NULLs, so the unnumbered -40 does not appear. The result shows the old 5
  // untouched and the new 13.
  EXPECT_EQ(text("SELECT string_agg(bamo_numero_francesinha, ',' ORDER BY bamo_pkey) FROM"
                 " Bank_Account_Moviment WHERE bamo_bacc_fkey = $1",
                 kBank),
            "5,13");
  EXPECT_EQ(cell(f, 0, col::kFrancesinha), "13");
}

TEST_F(CommandsTest, TheReportOpensOnTheScreensAccountPeriodAndNature) {
  // Index 2 is the other account and nature 2 the uncompensated movements. Both differ from the
  // values used elsewhere, so a report opening on defaults would fail.
  Screen& f = open(2, day(1), day(31), 2);
  run(f, 7);
  banks::frmBank_Report& report = Forms().get<banks::frmBank_Report>();
  EXPECT_TRUE(report.Visible());
  EXPECT_EQ(ui::selected_key(report.cboBank_Account), kOtherBank);
  EXPECT_EQ(report.dtpInicio.Date(), day(1));
  EXPECT_EQ(report.dtpFinal.Date(), day(31));
  EXPECT_TRUE(report.optNaoConciliado.Value());
}

TEST_F(CommandsTest, TwoWorkstationsCompensatingOneMovementCompensateItOnce) {
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    reconciliation::StatementStore store;
    // Each process prepares its store first and then meets the other here, so that the two
    // compensations really overlap.
    together();
    return static_cast<int>(store.compensate(kBank, {first_}, day(14)));
  });
  // Which process wins is not fixed, so the outcomes are sorted. The expected order relies on Done
  // having a lower enum value than Compensated.
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (std::vector<int>{static_cast<int>(reconciliation::Outcome::Done),
                                        static_cast<int>(reconciliation::Outcome::Compensated)}));
  // The movement counts once in the compensated balance: 100 and not 200.
  EXPECT_EQ(engine().GetSaldo(kBank, 1), money("100"));
}

TEST_F(CommandsTest, TwoWorkstationsNumberingFrancesinhasNeverShareANumber) {
  std::vector<int> numbers = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    reconciliation::StatementStore store;
    together();
    // The processes number different movements, so the contest is over the number alone. A failure
    // becomes 0 and cannot pass for a valid number, as 1 and 2 are expected.
    return static_cast<int>(store.francesinha({i == 0 ? first_ : second_}).value_or(0));
  });
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace finance::test
