// The console's commands: their states by page, selection, marks and rights, the rights the
// dispatcher checks itself, deletion, the checks before the hand-overs, the payables alert and
// the classified receipt.
#include "finance/cheques/cheque_dialogs.h"
#include "finance/title_console/tests/title_console_fixture.h"
#include "platform/testing/support.h"

namespace finance::title_console::test {
namespace {

using finance::test::money;

class TitleCommandsTest : public TitleConsoleTest {};

TEST_F(TitleCommandsTest, CommandsFollowSelectionMarksAndNature) {
  add({.document = "R1"});
  add({.document = "R2"});
  // The console opens with an empty grid although both titles exist; rows appear only after
  // cmdRefreshGrid_Click, which gives the first group of checks its case.
  frmAccount_Maintenance_New& f = console();
  // An empty grid: only the commands that need no title.
  for (int id : {20, 25, 30, 40, 60, 65, 107}) EXPECT_FALSE(enabled(f, id)) << id;
  for (int id : {10, 100, 110}) EXPECT_TRUE(enabled(f, id)) << id;
  f.cmdRefreshGrid_Click();
  // The first row is selected after a refresh: the single-title commands.
  for (int id : {20, 25, 30, 40, 60, 63, 65, 80, 107}) EXPECT_TRUE(enabled(f, id)) << id;
  EXPECT_FALSE(f.command_of_id(67)->Visible());  // "Borderô" is for payables
  mark(f, 0);
  for (int id : {25, 30, 40, 107}) EXPECT_FALSE(enabled(f, id)) << id;
  for (int id : {20, 60, 70, 90}) EXPECT_TRUE(enabled(f, id)) << id;
  mark(f, 0, false);
  EXPECT_TRUE(enabled(f, 30));

  // Payables: no classified receipt; the borderô shows.
  f.optPagar.SetValue(true);
  add({.nature = 1, .document = "P1"});
  f.cmdRefreshGrid_Click();
  EXPECT_FALSE(enabled(f, 65));
  EXPECT_TRUE(f.command_of_id(67)->Visible());
}

// A blocked user finds the command disabled, and the dispatcher refuses it too when it is
// reached otherwise.
TEST_F(TitleCommandsTest, TheDispatcherAsksTheUsersRightItself) {
  const std::string key = add({.document = "R1"});
  // Holding this right takes the command away, so granting it blocks the user. It is in place
  // before the console is opened.
  grant("BLOQUEAR BOTÃO EXCLUIR");
  frmAccount_Maintenance_New& f = console();
  f.cmdRefreshGrid_Click();
  EXPECT_FALSE(enabled(f, 40));
  host.answer("Acesso Negado. Seu usuário não possui direito para executar esta operação.",
              ui::vbOK);
  f.CommandBars_Execute(*f.command_of_key("Excluir"));
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive WHERE tore_pkey = $1", key), 1);
}

TEST_F(TitleCommandsTest, DeletionAsksFirstAndProtectsRenegotiatedTitles) {
  const std::string old = add({.document = "A-OLD"});
  const std::string fresh = add({.document = "B-NEW"});
  // B-NEW is the new title and A-OLD the old one it replaced, so of the two only A-OLD counts as
  // renegotiated and is protected.
  conn().execute(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_new__tore_fkey, rere_old__tore_fkey)"
      " VALUES ($1, $2)",
      {db::Value(fresh), db::Value(old)});
  set_setting("ERP_FIN_LOCK_UPDT_RENEG", "1");
  frmAccount_Maintenance_New& f = console();
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(listed(f), "A-OLD,B-NEW");
  host.answer("O título selecionado foi renegociado e não pode ser excluído.", ui::vbOK);
  run(f, "Excluir");

  // Rows are counted from 0, so this selects the second one, B-NEW.
  f.rptTitulo.user_select(f.rptTitulo.Rows().Row(1));
  host.answer("Exclusão de Título", ui::vbNo);
  run(f, "Excluir");
  EXPECT_EQ(listed(f), "A-OLD,B-NEW");
  host.answer("Exclusão de Título", ui::vbYes);
  run(f, "Excluir");
  EXPECT_EQ(listed(f), "A-OLD");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive WHERE tore_pkey = $1", fresh), 0);
  // The movements of the deleted title must be gone too, so that none is left pointing at a
  // missing title.
  EXPECT_EQ(
      count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1", fresh), 0);
}

// What the commands on marked titles check before they hand the titles over.
TEST_F(TitleCommandsTest, MarkedTitleCommandsRefuseWhatTheyCannotDo) {
  add({.document = "R1", .party = "01000001"});
  add({.document = "R2", .party = "01000002"});
  // The settlement of 100 leaves R3 in the list with a net value of zero, the case of the third
  // refusal.
  const std::string zero = add({.document = "R3"});
  post(2, zero, kSettle, "100");
  frmAccount_Maintenance_New& f = console();
  f.cmdRefreshGrid_Click();
  host.answer("Não existe nenhum título marcado para renegociação.", ui::vbOK);
  f.CommandBars_Execute(*f.command_of_key("Renegociar"));
  mark(f, 0);
  mark(f, 1);
  host.answer("Não é possível renegociar títulos de Sacados diferentes.", ui::vbOK);
  f.CommandBars_Execute(*f.command_of_key("Renegociar"));
  mark(f, 1, false);
  mark(f, 2);
  host.answer("Ao menos 1 dos títulos selecionados está com valor líquido igual a zero.", ui::vbOK);
  f.CommandBars_Execute(*f.command_of_key("Renegociar"));
  // Grouping titles needs a grouping settlement code, which this database lacks.
  host.answer("Configuração Incompleta", ui::vbOK);
  f.CommandBars_Execute(*f.command_of_key("RECEBIMENTO_CLASSIFICADO"));

  f.optPagar.SetValue(true);
  add({.nature = 1, .document = "P1"});
  f.cmdRefreshGrid_Click();
  host.answer("Não existe nenhum título marcado para geração de borderô.", ui::vbOK);
  f.CommandBars_Execute(*f.command_of_key("Bordero_Gerar"));
  host.answer("Marque os títulos aos quais deseja atrelar os cheques primeiro.", ui::vbOK);
  f.CommandBars_Execute(*f.command_of_key("Cheques_Atrelar"));
  // None of the refused commands may have linked titles before it gave up.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Renegotiation"), 0);
}

// Days whose payables due add up to more than the threshold, three at most, from now on.
TEST_F(TitleCommandsTest, TheAlertListsTheDaysAboveTheThreshold) {
  set_setting("FINANCE_TOPAY_ALERT", "1000,00");
  // The two titles of the 20th add up to 1100 and pass the limit only together. The 999 of the
  // 21st is below it, and the 1000 of the 22nd equals it, which is not above.
  add({.nature = 1, .value = "600", .due = "2026-03-20"});
  add({.nature = 1, .value = "500", .due = "2026-03-20"});
  add({.nature = 1, .value = "999", .due = "2026-03-21"});
  add({.nature = 1, .value = "1000", .due = "2026-03-22"});
  add({.nature = 1, .value = "5000", .due = "2026-03-15"});  // today, before 10:00
  // Queued before the console is opened, because the alert comes up during that call. The message
  // names one day, so the other three must have been left out.
  host.answer("ATENÇÃO! Os próximos dias possuem total a pagar acima do valor de alerta de " +
                  vb::Format(db::Value(money("1000")), "Currency") + " :\n\n20/03/2026 - " +
                  vb::Format(db::Value(money("1100")), "Currency"),
              ui::vbOK);
  console(1);
}

// The receipt tests run the real posting code but replace the dialog in which the user classifies
// the amount. Its result is answer, and offered is the total the console asked it to classify.
class ClassifiedReceiptTest : public TitleConsoleTest {
 protected:
  void SetUp() override {
    TitleConsoleTest::SetUp();
    // The grouping settlement, the classified receipt and a discount code.
    conn().execute(
        "UPDATE Moviment_Finance_Type SET mofi_valo_liquid = -1, mofi_quit = true,"
        " mofi_multa = 0, mofi_valo_acresc = 0 WHERE mofi_pkey = '010005'");
    // 010007 is found as the grouping code through mofi_renegociacao = 1; without such a row, a
    // receipt of several titles stops at "Configuração Incompleta". 010008 is the one passed as
    // discount code.
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_renegociacao,"
        " mofi_stat) VALUES ('010007', '0007', 'AGRUPAMENTO', 0, -1, 0, 0, true, 1, 0),"
        " ('010008', '0008', 'DESCONTO', 0, -1, 0, 1, false, 0, 0)");
    // Reads answer at the time of the call, so a test can set it after SetUp. The function is
    // shared and captures this fixture, which is why TearDown clears it.
    finance::cheques::classified_receipt_dialog() = [this](vb::Currency total, const std::string&) {
      offered = total;
      return answer;
    };
  }
  void TearDown() override {
    finance::cheques::classified_receipt_dialog() = nullptr;
    TitleConsoleTest::TearDown();
  }
  vb::Currency offered;
  std::optional<finance::cheques::ClassifiedReceipt> answer;
};

// 100,00 + 50,00 + 25,00 of one customer: 150,00 in cash and 25,00 of discount settle the new
// grouped title; the three are linked to it as renegotiated.
TEST_F(ClassifiedReceiptTest, SeveralTitlesOfOneCustomerAreGroupedAndReceived) {
  add({.value = "100", .document = "A"});
  add({.value = "50", .document = "B"});
  add({.value = "25", .document = "C"});
  // X is listed last, as row 3, and belongs to another customer, which gives the refusal on mixed
  // customers.
  add({.value = "40", .document = "X", .party = "01000002"});
  conn().execute(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome) VALUES ('001', 'DINHEIRO')");
  // 150 in cash and 25 of discount make exactly the 175 of A, B and C; another sum would be
  // refused and nothing posted.
  answer = finance::cheques::ClassifiedReceipt{
      {{"001", "DINHEIRO", money("150"), 0, std::nullopt}}, money("25"), "010008"};
  frmAccount_Maintenance_New& f = console();
  f.cmdRefreshGrid_Click();
  mark(f, 0);
  mark(f, 3);
  host.answer("Todos os títulos devem pertencer ao mesmo sacado.", ui::vbOK);
  run(f, "RECEBIMENTO_CLASSIFICADO");
  mark(f, 3, false);
  mark(f, 1);
  mark(f, 2);
  host.answer("Recebimento classificado concluído com sucesso!", ui::vbOK);
  run(f, "RECEBIMENTO_CLASSIFICADO");
  EXPECT_EQ(offered, money("175"));
  EXPECT_EQ(amount("SELECT tore_valu FROM Account_ToReceive WHERE tore_docu_numb = 'RECEB"
                   " CLASSIFIC'"),
            money("175"));
  // The grouped title is issued at 175 and ends at zero: 175 - 25 - 150.
  EXPECT_EQ(amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_docu_numb = 'RECEB"
                   " CLASSIFIC'"),
            vb::Currency());
  EXPECT_EQ(amount("SELECT sum(tore_valu_liqu) FROM Account_ToReceive WHERE tore_docu_numb IN"
                   " ('A', 'B', 'C')"),
            vb::Currency());
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Renegotiation"), 3);
}

// Two workstations receive the same title at the same moment: it is received once.
TEST_F(ClassifiedReceiptTest, TwoWorkstationsReceiveOneTitleOnce) {
  const std::string key = add({.value = "100", .document = "A"});
  conn().execute(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome) VALUES ('001', 'DINHEIRO')");
  // Separate processes, each with its own console and host, hold the same title at 100 in their
  // grids. The one that gets the row lock first receives it; the other waits, then finds a net
  // that no longer equals 100 and is refused.
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    answer = finance::cheques::ClassifiedReceipt{
        {{"001", "DINHEIRO", money("100"), 0, std::nullopt}}, {}, ""};
    frmAccount_Maintenance_New& f = console();
    f.cmdRefreshGrid_Click();
    // Given without a text, since the station cannot know beforehand whether it will show the
    // success or the refusal.
    station.answer(ui::vbOK);
    // Both stations meet here with their grids loaded, so neither list already shows the other's
    // receipt.
    together();
    f.CommandBars_Execute(*f.command_of_key("RECEBIMENTO_CLASSIFICADO"));
    return station.dialog_texts().back() == "Recebimento classificado concluído com sucesso!" ? 0
                                                                                              : 1;
  });
  // Either station may win, so the outcomes are sorted before they are compared.
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (std::vector<int>{0, 1}));
  // Counts the postings and not just the messages: a second receipt would show here even if one
  // station had reported a failure.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1 AND"
                  " remo_mofi_fkey = '010005'",
                  key),
            1);
}

}  // namespace
}  // namespace finance::title_console::test
