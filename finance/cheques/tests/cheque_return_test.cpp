// Cheques chosen for titles and cheques returned: a selection that must make up the required
// amount, marked cheques linked to every title once, a returned cheque reopening the customer's
// debt, its life from the console, and two workstations returning one cheque.

#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "finance/cheques/tests/cheque_fixture.h"

namespace finance::test {
namespace {

namespace console = finance::cheques::testing;

// Seeds three cheques worth 60, 40 and 50, so that exactly one pair, ##1 with ##2, makes up the
// 100 the selection test asks for. The other combinations fall short or go over.
class ChequeChoiceTest : public ChequeTest {
 public:
  void SetUp() override {
    ChequeTest::SetUp();
    // The credit dates run ##2, ##1, ##3 while the rows go in as ##1, ##2, ##3, so a list ordered
    // by date can be told from one in insertion order.
    conn().execute(
        "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_sacado, chec_docu_numb, chec_valo,"
        " chec_stat, chec_cred_date, chec_regi_date) VALUES"
        " ('##1', '01001', 'A', '1', 60, 'AD', '2026-03-20', '2026-03-14'),"
        " ('##2', '01001', 'B', '2', 40, 'DP', '2026-03-18', '2026-03-14'),"
        " ('##3', '01001', 'C', '3', 50, 'AD', '2026-03-25', '2026-03-14')");
    // ##1 hangs on both titles, so a plain join over the links would list it twice. ##3 has no
    // link at all and can show up only in listings that don't start from the titles.
    conn().execute(
        "INSERT INTO Checks_Account (chac_chec_fkey, chac_tore_fkey) VALUES ('##1', 'T1'),"
        " ('##1', 'T2'), ('##2', 'T2')");
  }
  // Items are numbered from 1. The keys come back in the order shown, so comparing the result
  // checks the sorting as well as the content.
  static std::vector<std::string> listed(ui::ListView& list, int key_column) {
    std::vector<std::string> keys;
    for (int i = 1; i <= list.ItemCount(); ++i) keys.push_back(list.Item(i).SubItems(key_column));
    return keys;
  }
  // Old marks are cleared first, so the given keys become the whole selection and not an addition
  // to the last one. New marks go through user_check, as a user's click would. A key that isn't
  // listed is passed over without an error, so the callers must make sure the list holds it.
  static void mark(ui::ListView& list, int key_column, std::initializer_list<const char*> keys) {
    for (int i = 1; i <= list.ItemCount(); ++i) list.Item(i).SetChecked(false);
    for (const char* k : keys)
      for (int i = 1; i <= list.ItemCount(); ++i)
        if (list.Item(i).SubItems(key_column) == k) list.user_check(list.Item(i), true);
  }
};

TEST_F(ChequeChoiceTest, TheSelectionMustMakeUpTheRequiredAmount) {
  frmCheques_Disponiveis& d = Forms().renew<frmCheques_Disponiveis>();
  d.Load();
  d.SetValor_Requisitado(money("100"));
  // Nature 2 stands for receivables: T1 and T2 are linked through chac_tore_fkey. Both titles must
  // be added before RefreshGrid, since the first listing is drawn from them.
  d.SetNatureza(2);
  d.AddAccount("T1");
  d.AddAccount("T2");
  d.RefreshGrid();
  d.Show();
  // Two titles that share a cheque list it once; by credit date.
  EXPECT_EQ(listed(d.lvwCheques, frmCheques_Disponiveis::kPkey),
            (std::vector<std::string>{"##2", "##1"}));
  // This option lists by state and not by title: ##1 and ##3 are the cheques stored as 'AD'. ##3
  // appears although no title has it, and ##2, stored as 'DP', drops out.
  d.optCadastrados.SetValue(true);
  d.cmdRefresh.user_click();
  EXPECT_EQ(listed(d.lvwCheques, frmCheques_Disponiveis::kPkey),
            (std::vector<std::string>{"##1", "##3"}));
  d.optTodos.SetValue(true);
  d.cmdRefresh.user_click();
  EXPECT_EQ(d.lvwCheques.ItemCount(), 3);

  // Answers are queued before the click that brings up the message, because the click doesn't
  // return until the dialog has been answered.
  host.answer("Nenhum cheque foi selecionado!", ui::vbOK);
  d.cmdSelecionar.user_click();
  const char* wrong = "O valor selecionado não bate com o valor exigido de R$ 100,00 !";
  // ##1 alone gives 60, too little; ##1 with ##3 gives 110, too much. Both are refused, so the sum
  // has to be equal to the requirement and not merely cover it.
  for (auto keys : {std::initializer_list<const char*>{"##1"}, {"##1", "##3"}}) {
    mark(d.lvwCheques, frmCheques_Disponiveis::kPkey, keys);
    host.answer(wrong, ui::vbOK);
    d.cmdSelecionar.user_click();
    EXPECT_FALSE(d.Sucess());
  }
  // 60 + 40 = 100. ##1 is marked first, yet ##2 comes out first below: the chosen cheques follow
  // the order of the list, not that of the marking.
  mark(d.lvwCheques, frmCheques_Disponiveis::kPkey, {"##1", "##2"});
  EXPECT_EQ(d.panTotal.Caption(), "100,00");
  d.cmdSelecionar.user_click();
  ASSERT_TRUE(d.Sucess());
  ASSERT_EQ(d.ChequesSelecionados().size(), 2u);
  EXPECT_EQ(d.ChequesSelecionados()[0].Chec_Pkey, "##2");
  // The cheque is handed over as an ordinary one and not as a reversal.
  EXPECT_FALSE(d.ChequesSelecionados()[0].Estorno);
}

TEST_F(ChequeChoiceTest, MarkedChequesAreLinkedToEveryTitleOnce) {
  frmCheck_Add& a = Forms().renew<frmCheck_Add>();
  a.Load();
  // Nature 1 switches the form to payables, which the caption confirms. The titles added after it
  // are therefore linked through chac_topa_fkey.
  a.SetNatureza(1);
  EXPECT_EQ(a.Caption(), "Atrelar Cheques a Títulos a  Pagar");
  for (const char* t : {"P1", "P2", "P3"}) a.Add_Titulo(t);
  a.Show();
  // Linked only to receivables: still never linked to a payable.
  a.cmdRefreshGrid.user_click();
  // The expected order matches rising values, 40, 50, 60. By credit date it would be ##2, ##1,
  // ##3.
  EXPECT_EQ(listed(a.lvwChecks, frmCheck_Add::kPkey),
            (std::vector<std::string>{"##2", "##3", "##1"}));
  host.answer("Marque ao menos 1 cheque primeiro.", ui::vbOK);
  a.cmdAtrelar.user_click();
  a.txtSacado.SetText("B");
  a.cmdRefreshGrid.user_click();
  EXPECT_EQ(listed(a.lvwChecks, frmCheck_Add::kPkey), (std::vector<std::string>{"##2"}));
  // The drawer filter has to be emptied and the grid refreshed, otherwise ##1 and ##3 would not be
  // listed and mark() would silently skip them.
  a.txtSacado.SetText("");
  a.cmdRefreshGrid.user_click();
  mark(a.lvwChecks, frmCheck_Add::kPkey, {"##1", "##3"});
  // The first total covers the listed cheques, 60 + 40 + 50 = 150; the second only the marked
  // ones, 60 + 50 = 110.
  EXPECT_EQ(a.panTotal.Caption(), "R$ 150,00");
  EXPECT_EQ(a.panTotalMarcados.Caption(), "R$ 110,00");
  host.answer("Confirma operação de atrelar os cheques relacionados acima com os títulos marcados?",
              ui::vbYes);
  host.answer("Cheques atrelados com sucesso!", ui::vbOK);
  a.cmdAtrelar.user_click();
  // Two cheques times three titles make six links. The three receivable links from SetUp have no
  // chac_topa_fkey and stay out of the count.
  EXPECT_EQ(count("SELECT count(*) FROM Checks_Account WHERE chac_topa_fkey IS NOT NULL"), 6);

  // Again with every cheque: no pair is linked twice.
  frmCheck_Add& again = Forms().renew<frmCheck_Add>();
  again.Load();
  again.SetNatureza(1);
  for (const char* t : {"P1", "P2", "P3"}) again.Add_Titulo(t);
  again.Show();
  // ##1 and ##3 now have payables, so the default listing no longer offers them. Without this
  // option mark() would find neither and the repeat would prove nothing.
  again.optTodos.SetValue(true);
  again.cmdRefreshGrid.user_click();
  mark(again.lvwChecks, frmCheck_Add::kPkey, {"##1", "##3"});
  host.answer("Confirma operação de atrelar os cheques relacionados acima com os títulos marcados?",
              ui::vbYes);
  host.answer("Cheques atrelados com sucesso!", ui::vbOK);
  again.cmdAtrelar.user_click();
  // The form reports success again, but the six pairs already exist and the count must not grow to
  // twelve.
  EXPECT_EQ(count("SELECT count(*) FROM Checks_Account WHERE chac_topa_fkey IS NOT NULL"), 6);
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

// Starts with one cheque, ##1 of 100, which has no movement yet. Each test puts it through the
// receipt it needs and then returns it, so the states and balances checked come from the code
// under test and not from seeded movements.
class ChequeReturnTest : public ChequeTest {
 public:
  void SetUp() override {
    ChequeTest::SetUp();
    // BANCO1 becomes an account for cheques only, which makes it the custody account in these
    // tests.
    conn().execute("UPDATE Bank_Account SET bacc_apenas_cheque = 1 WHERE bacc_pkey = 'BANCO1'");
    // Both cash flow settings are filled in because a return is refused as MissingCashFlow when
    // the one it needs is empty.
    for (const char* key : {"FINA_DEVO_CHEQUE_CAFL_TOPA", "FINA_DEVO_CHEQUE_CAFL_TORE"})
      setting(key, "01001");
    conn().execute(
        "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_agenc, chec_docu_numb, chec_sacado,"
        " chec_valo, chec_stat, chec_regi_date) VALUES ('##1', '01237', '1234', '000456',"
        " 'ACME', 100, 'AD', '2026-03-14')");
  }
  // Updates the setting that has no site, or inserts it when the update touched no row. The
  // inserted row leaves the site unset, so a later call finds it through the same condition
  // instead of adding a duplicate.
  void setting(const char* key, const char* value) {
    if (conn().execute("UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1 AND"
                       " coalesce(btrim(sett_site), '') = ''",
                       {key, value}) == 0)
      conn().execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)",
                     {key, value});
  }
  // The customer's title settled by the cheque received into custody.
  std::string receive(const char* value) {
    // Title and movement get the same value, so the title ends fully settled. The returned key
    // lets the tests tell this title from the one a return opens.
    const std::string t = receivable(value, "01000001");
    settle_with_cheque(t, kBank, "##1", value);
    return t;
  }
};

TEST_F(ChequeReturnTest, AReturnedChequeReopensTheCustomersDebtOnce) {
  const std::string t = receive("80");  // the movement took less than the cheque's 100
  // Custody is counted by the cheque's own value, so it shows 100 although the movement that
  // brought it in was for 80.
  EXPECT_EQ(Cls_Checks(conn()).Get_Saldo_Custodia("##1", "", false), money("100"));
  EXPECT_EQ(cheques::return_cheque("##1", ""), cheques::ReturnOutcome::Returned);
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = '##1'"), "DV");
  EXPECT_TRUE(Cls_Checks(conn()).IsEstornado("##1"));
  // The new title is for 80, the part of the debt the cheque had settled, and not for the cheque's
  // 100. Its document number is put together from bank code 237 and cheque number 000456.
  EXPECT_EQ(text("SELECT tore_cust_fkey || '|' || tore_docu_numb || '|' || tore_valu || '|' ||"
                 " tore_sequ FROM Account_ToReceive WHERE tore_pkey <> $1",
                 t),
            "01000001|CD 237-000456|80.0000|0001");
  // The reversal leaves custody and carries the cheque as a reversal link.
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment m JOIN"
                  " Bank_Account_Moviment_Checks l ON l.bach_bamo_fkey = m.bamo_pkey WHERE"
                  " l.bach_chec_estorno AND m.bamo_valu = -80 AND m.bamo_bacc_fkey = 'BANCO1'"),
            1);
  // Ties the two sides together: the new title has a movement that points to the same -80 bank
  // movement.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment r JOIN Account_ToReceive t ON"
                  " t.tore_pkey = r.remo_tore_fkey JOIN Bank_Account_Moviment m ON m.bamo_pkey ="
                  " r.remo_bamo_fkey WHERE t.tore_pkey <> $1 AND m.bamo_valu = -80",
                  t),
            1);
  const long long titles = count("SELECT count(*) FROM Account_ToReceive");
  EXPECT_EQ(cheques::return_cheque("##1", ""), cheques::ReturnOutcome::AlreadyReversed);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), titles);
}

// A cheque's life from the menu's console: received against the customer's title into custody,
// deposited by a transfer to the bank, returned unpaid (every movement undone, the debt opened
// again as a new title) and presented again against that title; each account ends with what
// it really holds and each title with what is really owed.
TEST_F(ChequeReturnTest, AChequeIsReceivedDepositedReturnedAndPresentedAgain) {
  // The coalesce turns an account without movements into 0, and the cast fixes two decimals, so an
  // empty account compares as "0.00".
  auto balance = [this](const char* account) {
    return text(
        "SELECT coalesce(sum(bamo_valu), 0)::numeric(19,2)::text FROM"
        " Bank_Account_Moviment WHERE bamo_bacc_fkey = $1",
        account);
  };
  auto open_value = [this](const std::string& title) {
    return text(
        "SELECT tore_valu_liqu::numeric(19,2)::text FROM Account_ToReceive WHERE"
        " tore_pkey = $1",
        title);
  };
  const std::string first = receive("100");
  EXPECT_EQ(open_value(first), "0.00");
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = '##1'"), "DP");
  EXPECT_EQ(balance(kBank), "100.00");

  // Deposited: custody to the bank, both legs carrying the cheque, as the balance transfer
  // posts them.
  {
    Cls_FinanceMoviment fm = engine();
    Marn_Generic::TransactionScope tx("deposit()");
    // Nature 2 takes the cheque out of custody and nature 1 puts it into the bank. Both legs are
    // given a positive 100; the sign comes from the nature, as the balances of 0 and 100 below
    // show.
    for (const auto& [account, nature] : {std::pair{kBank, 2}, std::pair{kOtherBank, 1}}) {
      BankMovement b;
      b.bConciliado = true;
      b.sDataBase = vb::DateTime::from_parts(2026, 3, 11);
      b.sBacc_Fkey = account;
      b.cValor = money("100");
      b.Natureza = nature;
      b.sHistorico = "DEPOSITO";
      b.cheques = {{"##1", false}};
      // The same key on both legs is what makes them one transfer.
      b.sChave_Transferencia = "{DEPOSITO-1}";
      std::string posted;
      // A failed leg leaves the test here, before commit(), so half a deposit is never committed.
      ASSERT_TRUE(fm.Add_Bank_Moviment(b, posted));
    }
    tx.commit();
  }
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = '##1'"), "CP");
  EXPECT_EQ(balance(kBank), "0.00");
  EXPECT_EQ(balance(kOtherBank), "100.00");

  // Returned from the console the menu opens: no custody left, so the account may be changed.
  grant_form_rights({"MNU_FINANC_CHEQUES", "frmCheck_Maintenance"});
  // The form is opened through the registered command and then looked up in Forms(), which also
  // covers the registration that the menu depends on.
  shell::CommandRegistry registry;
  cheques::add_cheque_commands(registry);
  (*registry.find("CALL_Financ_Cheques"))();
  ASSERT_NE(Forms().find<frmCheck_Maintenance>(), nullptr);
  frmCheck_Maintenance& c = *Forms().find<frmCheck_Maintenance>();
  // With the starting date unticked, the listing does not depend on the day the cheque was
  // registered.
  c.dtpEmissao_Inicio.SetChecked(false);
  c.cmdRefreshGrid.user_click();
  ASSERT_EQ(c.Rows().size(), 1u);
  EXPECT_EQ(console::shown(c, 1, frmCheck_Maintenance::kStatus), "COMPENSADO");
  console::select_row(c, 1);
  // Three answers, in the order the form asks. The question about the account appears because the
  // cheque has left custody; a cheque still in custody is returned without it, as in
  // TheConsoleReturnsAChequeOnceFromItsRow.
  host.answer("Confirma devolução/estorno do cheque ?", ui::vbYes);
  host.answer("Deseja alterar a conta corrente por onde ocorrerá a movimentação de estorno?",
              ui::vbNo);
  host.answer("Cheque devolvido/estornado com sucesso.", ui::vbOK);
  c.tbrCheque.user_click("Devolver");
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = '##1'"), "DV");
  // Custody: +100 received, -100 deposited, then both undone, gives 0. Bank: +100 deposited and
  // undone, also 0.
  EXPECT_EQ(balance(kBank), "0.00");
  EXPECT_EQ(balance(kOtherBank), "0.00");
  // The settled title stays settled. The debt comes back as a separate title and not by reopening
  // this one.
  EXPECT_EQ(open_value(first), "0.00");
  const std::string again = text(
      "SELECT tore_pkey FROM Account_ToReceive WHERE tore_pkey <> $1 AND tore_cust_fkey ="
      " '01000001'",
      first);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(open_value(again), "100.00");

  // Presented again against the new title: it is settled and the cheque is in custody again.
  {
    Cls_FinanceMoviment fm = engine();
    Marn_Generic::TransactionScope tx("present()");
    BankMovement b;
    b.sBacc_Fkey = kBank;
    b.sDataBase = vb::DateTime::from_parts(2026, 3, 20);
    b.cValor = money("100");
    b.Natureza = 1;
    b.sHistorico = "REAPRESENTACAO";
    b.cheques = {{"##1", false}};
    TitleMovement m;
    m.MovimentType = 2;
    m.FinanceCode = kSettle;
    m.AccountPkey = again;
    m.Value = money("100");
    // The bank movement goes first because it fills in the key that the title movement must carry.
    // Swapped, the settlement would have no bank movement to point to.
    ASSERT_TRUE(fm.Add_Bank_Moviment(b, m.BankMovimentPkey));
    ASSERT_TRUE(fm.Add_Account_Moviment(m, false));
    tx.commit();
  }
  EXPECT_EQ(open_value(again), "0.00");
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = '##1'"), "DP");
  EXPECT_EQ(balance(kBank), "100.00");
  EXPECT_EQ(Cls_Checks(conn()).Get_Saldo_Custodia("##1", "", false), money("100"));
  // A cheque returned once is not returned a second time.
  c.cmdRefreshGrid.user_click();
  // The cheque is back to 'DP' and in custody, so neither its state nor its balance would stop
  // another return. The refusal has to come from the reversal already on record.
  console::select_row(c, 1);
  host.answer("Confirma devolução/estorno do cheque ?", ui::vbYes);
  host.answer(cheques::return_message(cheques::ReturnOutcome::AlreadyReversed), ui::vbOK);
  c.tbrCheque.user_click("Devolver");
  // Just the original title and the one opened by the first return.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 2);
}

TEST_F(ChequeReturnTest, AReturnThatCannotBeDoneWritesNothing) {
  // Each refusal is provoked on its own, and its cause is removed before the next: first no
  // movement, then an empty cash flow setting, then a payable in the batch.
  EXPECT_EQ(cheques::return_cheque("##1", ""), cheques::ReturnOutcome::NoMovement);
  receive("100");
  setting("FINA_DEVO_CHEQUE_CAFL_TORE", "");
  EXPECT_EQ(cheques::return_cheque("##1", ""), cheques::ReturnOutcome::MissingCashFlow);
  setting("FINA_DEVO_CHEQUE_CAFL_TORE", "01001");
  // A movement of the batch that also paid a payable: refused whole.
  conn().execute(
      "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_bamo_fkey, pamo_topa_fkey) SELECT"
      " 'PX', bach_bamo_fkey, 'P1' FROM Bank_Account_Moviment_Checks WHERE bach_chec_fkey ="
      " '##1'");
  // Counted after the receipt and the added payable, so the comparison below sees only what the
  // refused return might write.
  const long long movements = count("SELECT count(*) FROM Bank_Account_Moviment");
  EXPECT_EQ(cheques::return_cheque("##1", ""), cheques::ReturnOutcome::MixedGroup);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), movements);
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = '##1'"), "DP");
  EXPECT_FALSE(Cls_Checks(conn()).IsEstornado("##1"));
}

TEST_F(ChequeReturnTest, TheConsoleReturnsAChequeOnceFromItsRow) {
  receive("100");
  grant_form_rights({"MNU_FINANC_CHEQUES", "frmCheck_Maintenance"});
  frmCheck_Maintenance& c = Forms().renew<frmCheck_Maintenance>();
  c.Show();
  c.cmdRefreshGrid.user_click();
  ASSERT_EQ(c.Rows().size(), 1u);
  // Custody holds the cheque here, so the return below asks for confirmation only and offers no
  // change of account.
  EXPECT_EQ(console::shown(c, 1, frmCheck_Maintenance::kCustodia), "R$ 100,00");
  console::select_row(c, 1);
  host.answer("Confirma devolução/estorno do cheque ?", ui::vbYes);
  host.answer("Cheque devolvido/estornado com sucesso.", ui::vbOK);
  c.tbrCheque.user_click("Devolver");
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = '##1'"), "DV");
  // Clicked again without selecting or refreshing anything: the second attempt must be refused
  // whatever the row shows.
  host.answer("Confirma devolução/estorno do cheque ?", ui::vbYes);
  host.answer(cheques::return_message(cheques::ReturnOutcome::AlreadyReversed), ui::vbOK);
  c.tbrCheque.user_click("Devolver");
}

// Two workstations return the same cheque at the same moment: one return is posted.
TEST_F(ChequeReturnTest, TwoWorkstationsReturningOneChequePostOneReturn) {
  receive("100");
  // together() comes last before the return, so that both processes are ready and the two calls
  // overlap. The outcome is passed back as an int.
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    together();
    return static_cast<int>(cheques::return_cheque("##1", ""));
  });
  // Either process may win, so the outcomes are sorted before comparing. The expected order relies
  // on Returned having a lower value than AlreadyReversed.
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes,
            (std::vector<int>{static_cast<int>(cheques::ReturnOutcome::Returned),
                              static_cast<int>(cheques::ReturnOutcome::AlreadyReversed)}));
  // The cheque had one movement, so one reversal link means that the losing process posted
  // nothing.
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment_Checks WHERE bach_chec_estorno"), 1);
}

}  // namespace
}  // namespace finance::test
