// The cash closing screen on the real database: the statement and the day's summary, the
// withdrawal and the supply with their refusals, the change difference, and the closing of
// the shift with its transfer (refused without an open shift or a cashier).
#include <gtest/gtest.h>

#include <algorithm>

#include "core/screens/forms/form_instances.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cash_desk/cash_postings.h"
#include "finance/screens/banks/bank_commands.h"
#include "finance/screens/banks/frmBank_Transfer.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "sales/counter_sale/cash_desk/tests/cash_desk_fixture.h"
#include "sales/screens/counter_sale/cash_desk/cash_desk_services.h"
#include "sales/screens/counter_sale/cash_desk/frmCloseCash.h"

namespace sales::cash_desk::test {
namespace {

// Every test starts with shift S1 open since 08:00 and 100.00 in the cash account, and drives the
// screen through its own controls and click handlers.
class CashClosingTest : public CashDeskFixture {
 protected:
  void SetUp() override {
    CashDeskFixture::SetUp();
    conn().execute(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome) VALUES"
        " ('DIN', '01', 'DINHEIRO'), ('CRT', '02', 'CARTÃO')");
    open_shift_row("S1", "2026-03-10 08:00");
    // Direction 1 brings money in. The movement isn't tied to a receivable, so the summary shows
    // it as **SUPRIMENTO in spite of its history text.
    post("CAIXA", 100, 1, "VENDA");
    // Points the report folder at the templates in the source tree; the cash label test below
    // replaces it with a folder that doesn't exist.
    Marn_Generic::SaveSetting("Report_Directory", "S",
                              voq::test::source_path("sales/reports") + "/", "", "VoqMarn");
  }
  // The form is unloaded first so that the command acts on a new one, and Abrir runs before Show
  // to settle the page. A reference from an earlier call is no longer usable after the next.
  frmCloseCash& open(const std::string& command) {
    Forms().unload<frmCloseCash>();
    frmCloseCash& f = Forms().get<frmCloseCash>();
    f.Load();
    f.Abrir(command);
    f.Show();
    return f;
  }
  // Flattens each summary row into "type|total|pending", with amounts to two decimals and a point,
  // whatever format the screen uses.
  std::vector<std::string> summary(frmCloseCash& f) {
    std::vector<std::string> out;
    const ui::ReportRecords& r = f.rptResumo.Records();
    for (int i = 0; i < r.Count(); ++i)
      out.push_back(r.Record(i).Item(frmCloseCash::kTipo).Value().text_or_empty() + "|" +
                    r.Record(i).Item(frmCloseCash::kTotal).Value().to_currency().to_fixed(2) + "|" +
                    r.Record(i).Item(frmCloseCash::kPendente).Value().to_currency().to_fixed(2));
    return out;
  }
};

TEST_F(CashClosingTest, EachCommandShowsItsPageAloneWithTheShiftAndTheBalance) {
  struct Case {
    const char* command;
    int page;
    const char* banner;
  } cases[] = {{"Fechar_Caixa", frmCloseCash::kFechamento, "Processo de Fechamento de Caixa"},
               {"Sangria", frmCloseCash::kSangria, "Processo de Sangria"},
               {"Suprimento", frmCloseCash::kSuprimento, "Processo de Suprimento"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    frmCloseCash& f = open(c.command);
    EXPECT_EQ(f.tabCaixa.Tab(), c.page);
    // Exactly one of the three pages may be visible, so a command can't reach the controls of
    // another.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(f.tabCaixa.TabVisible(p), p == c.page);
    EXPECT_EQ(f.panMensagem.Caption(), c.banner);
    EXPECT_EQ(f.panData_Abertura.Caption(), "10/03/2026 08:00:00");
    EXPECT_EQ(f.panUsuario_Abertura.Caption(), "Carla Souza");
    EXPECT_EQ(f.panConciliado.Caption(), "100,00");
    EXPECT_EQ(f.flgMovi.ItemCount(), 1);
    // The difference group stays hidden here; the test that saves CASH_TROCO_OCULTO as "1" expects
    // to see it.
    EXPECT_FALSE(f.grpDiferenca.Visible());
  }
}

TEST_F(CashClosingTest, AWithdrawalIsBoundedByTheBalanceAndNeedsAValueAndAHistory) {
  frmCloseCash& f = open("Sangria");
  struct Case {
    const char* value;
    const char* history;
    const char* message;
  } cases[] = {
      {"0", "troco", "O valor da sangria deve ser maior que zero."},
      {"-5", "troco", "O valor da sangria deve ser maior que zero."},
      {"abc", "troco", "Valor inválido."},
      {"100,01", "troco", "O valor da sangria não pode ser superior ao saldo existente em conta."},
      {"10", "   ", "É necessário especificar um histórico."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    host.clear_dialogs();
    f.txtValor_Sangria.SetText(c.value);
    f.txtHistorico.SetText(c.history);
    host.answer(ui::vbOK);
    f.cmdSalvar_Click();
    // Comparing the whole list, cleared before each case, shows that the refusal comes before the
    // confirmation question: a second dialog would fail the test.
    EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{c.message});
  }
  EXPECT_EQ(balance("CAIXA"), "100.00");
  // The whole balance may go, under a payment type; the form stays for the next one.
  f.txtValor_Sangria.SetText("100,00");
  f.txtHistorico.SetText(" para o cofre  ");
  f.cboTipo_Pagamento_Sangria.SetListIndex(ui::find_key(f.cboTipo_Pagamento_Sangria, "DIN"));
  // The answers are given in the order the dialogs appear, the question first and then the notice.
  host.answer("Confirma lançamento da sangria?", ui::vbYes);
  host.answer("Sangria registrada.", ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_EQ(balance("CAIXA"), "0.00");
  // The screen puts "SANGRIA: " before the text and drops only the trailing blanks, which is why
  // two spaces follow the colon. The negative value picks out the withdrawal, as the posting of
  // 100 is positive.
  EXPECT_EQ(scalar("SELECT bamo_docu_numb || '|' || bamo_hist || '|' || bamo_acpa_fkey FROM"
                   " Bank_Account_Moviment WHERE bamo_valu < 0"),
            "SANGRIA|SANGRIA:  para o cofre|DIN");
  EXPECT_EQ(f.panConciliado.Caption(), "0,00");
  EXPECT_EQ(f.txtHistorico.Text(), "");
  EXPECT_EQ(f.cboTipo_Pagamento_Sangria.ListIndex(), 0);
  // The pending column is zero on both rows because neither comes from a receivable; the
  // withdrawal finds no receipts of its payment type to reduce.
  EXPECT_EQ(summary(f), (std::vector<std::string>{"**SANGRIA (DINHEIRO)|-100.00|0.00",
                                                  "**SUPRIMENTO|100.00|0.00"}));
}

TEST_F(CashClosingTest, AWithdrawalAboveWhatAnotherStationLeftIsRefusedUnderTheLock) {
  frmCloseCash& f = open("Sangria");
  // Another workstation took money out after this screen read the balance.
  post("CAIXA", 60, 2, "SANGRIA: outra estação");
  // The screen still shows 100, so 50 passes its own check and the user is asked to confirm. The
  // posting then reads the balance again under the lock, finds 100 - 60 = 40, and refuses.
  f.txtValor_Sangria.SetText("50");
  f.txtHistorico.SetText("cofre");
  host.answer(ui::vbYes);
  host.answer("O valor da sangria não pode ser superior ao saldo existente em conta.", ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_EQ(balance("CAIXA"), "40.00");
  // A refusal also refreshes the caption, so the user sees the amount that is really left.
  EXPECT_EQ(f.panConciliado.Caption(), "40,00");
}

TEST_F(CashClosingTest, TwoWorkstationsWithdrawingTheSameMoneyTakeItOnce) {
  // Separate processes are used so that each has its own session and connection, as two
  // workstations would. The value returned by each one is its outcome as an integer.
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    CashMovement m;
    m.account = "CAIXA";
    m.value = vb::Currency::from_units(60);
    m.withdrawal = true;
    // The balance is checked only for bounded movements; without this flag both withdrawals would
    // be posted.
    m.bounded = true;
    m.document = "SANGRIA";
    m.history = "SANGRIA: cofre";
    // Called last, just before the posting, so that the preparation of one process doesn't give
    // the other a head start.
    together();
    return static_cast<int>(post_cash_movement(m).result);
  });
  // Either process may win, so the outcomes are sorted before the comparison, which relies on
  // Posted having a lower number than AboveBalance. The winner leaves 40, and 60 is above that.
  std::vector<int> sorted = outcomes;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{PostingOutcome::Posted, PostingOutcome::AboveBalance}));
  EXPECT_EQ(balance("CAIXA"), "40.00");
}

// The store itself refuses a supply or withdrawal of zero or below, whoever calls it.
TEST_F(CashClosingTest, TheStoreRefusesASupplyOrWithdrawalThatIsNotPositive) {
  for (const bool withdrawal : {false, true}) {
    for (const long units : {-50L, 0L}) {
      CashMovement m;
      m.account = "CAIXA";
      m.value = vb::Currency::from_units(units);
      m.withdrawal = withdrawal;
      m.document = "X";
      m.history = "X";
      EXPECT_EQ(post_cash_movement(m).result, PostingOutcome::NotPositive);
    }
    MoneyOut out;
    out.cash_account = "CAIXA";
    out.value = vb::Currency::from_units(-50);
    std::string title;
    EXPECT_EQ(post_money_out(out, title), MoneyOutOutcome::NotPositive);
  }
  EXPECT_EQ(balance("CAIXA"), "100.00");
}

TEST_F(CashClosingTest, ASupplyHasNoUpperBoundAndClosesTheScreen) {
  frmCloseCash& f = open("Suprimento");
  // The point separates thousands and the comma decimals. The expected balance, 100 + 1234.56,
  // shows that the third decimal is cut and not rounded up to 57 cents.
  f.txtValor_Suprimento.SetText("1.234,567");
  f.txtHistorico_Suprimento.SetText("troco do dia");
  host.answer("Confirma lançamento do suprimento?", ui::vbYes);
  host.answer("Suprimento registrado.", ui::vbOK);
  f.cmdRegistrar_Suprimento_Click();
  EXPECT_EQ(balance("CAIXA"), "1334.56");
  // The screen has unloaded itself after the supply, so `f` must not be touched from here on.
  EXPECT_EQ(Forms().find<frmCloseCash>(), nullptr);
}

TEST_F(CashClosingTest, TheSummaryTakesTodaysWithdrawalsOffEachPaymentTypesReceipts) {
  // R1 is a receipt of 80 linked through RM1 and T1 to the card type, W1 is a withdrawal of 30
  // under the same type, and Y1 is dated the day before to prove that the summary keeps to one
  // day.
  conn().execute_script(
      "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_refe, bamo_valu,"
      " bamo_acpa_fkey) VALUES ('R1', 'CAIXA', '2026-03-10 09:00', 80, NULL),"
      " ('W1', 'CAIXA', '2026-03-10 09:30', -30, 'CRT'),"
      " ('Y1', 'CAIXA', '2026-03-09 09:30', 500, NULL);"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_acpa_fkey) VALUES ('T1', 'CRT');"
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_bamo_fkey, remo_tore_fkey) VALUES"
      " ('RM1', 'R1', 'T1')");
  frmCloseCash& f = open("Fechar_Caixa");
  // The card row totals 80, and its pending amount is 80 - 30 = 50. The 100 from the set-up has no
  // receivable and so nothing pending, and yesterday's 500 appears nowhere.
  EXPECT_EQ(summary(f),
            (std::vector<std::string>{"**SANGRIA (CARTÃO)|-30.00|0.00", "**SUPRIMENTO|100.00|0.00",
                                      "CARTÃO|80.00|50.00"}));
}

TEST_F(CashClosingTest, TheChangeDifferenceIsShownSignedAndRegisteredUntilItIsZero) {
  Marn_Generic::SaveSetting("CASH_TROCO_OCULTO", "S", "1", "", "VoqMarn");
  // Both the setting and the counted change are in place before the form opens.
  conn().execute("UPDATE Cash_Desk SET cade_init_chan = 130");
  frmCloseCash& f = open("Fechar_Caixa");
  ASSERT_TRUE(f.grpDiferenca.Visible());
  // The balance at the opening was 0 (the 100 came in since): 130 counted, 130 to supply.
  EXPECT_EQ(f.panTroco_Inicial.Caption(), "130,00");
  EXPECT_EQ(f.panDiferenca.Caption(), "130,00");
  // The closing refuses while a difference is left.
  host.answer(ui::vbOK);
  f.cmdCloseCash_Click();
  EXPECT_NE(host.dialog_texts().back().find("Existe diferença de"), std::string::npos);
  // The shift row is still open, so the refusal stopped the closing before anything was written.
  EXPECT_EQ(scalar("SELECT count(*) FROM Cash_Desk WHERE cade_end__time IS NULL"), "1");
  host.answer("Confirma registro da diferença?", ui::vbYes);
  host.answer("Suprimento registrado.", ui::vbOK);
  f.cmdRegistrar_Diferenca_Click();
  // The registered difference is a real supply: 100 + 130 = 230.
  EXPECT_EQ(balance("CAIXA"), "230.00");
  EXPECT_EQ(f.panDiferenca.Caption(), "0,00");
  // The button is disabled at zero, which keeps the same difference from being registered twice.
  EXPECT_FALSE(f.cmdRegistrar_Diferenca.Enabled());
}

TEST_F(CashClosingTest, ClosingMovesTheTransferAndClosesTheShiftInOneStep) {
  frmCloseCash& f = open("Fechar_Caixa");
  // Entering the code and raising the lookup stands in for the user's search, and fills the
  // account list for that bank.
  f.perBank.SetCode("341");
  f.perBank.RaiseLookup(1);
  ASSERT_EQ(f.cboAccount.ListCount(), 1);
  EXPECT_EQ(f.perBank.Code(), "341");
  // The history is prepared on the screen from the bank, the account and the current time, before
  // the closing is clicked.
  EXPECT_EQ(f.panHistoricoOrigem.Text(),
            "FECHAMENTO DE CAIXA: [341][12345-6] - 10/03/2026 10:00:00");
  // One cent above the balance is refused.
  f.txtValor.SetValue(100.01);
  host.answer("O valor sinalizado para transferência não pode ser superior ao saldo disponível.",
              ui::vbOK);
  f.cmdCloseCash_Click();
  // The limit is strict: 100.01 against a balance of 100 is refused, while exactly 100 may go and
  // empties the account.
  f.txtValor.SetValue(100);
  host.answer("Processo de fechamento de caixa realizado com sucesso!", ui::vbOK);
  f.cmdCloseCash_Click();
  // What leaves one account arrives in the other, so the two balances still add up to 100.
  EXPECT_EQ(balance("CAIXA"), "0.00");
  EXPECT_EQ(balance("DESTINO"), "100.00");
  // The closing stores both its time and the employee who closed, which may differ from the one
  // who opened.
  EXPECT_EQ(scalar("SELECT cade_end__time::text || '|' || cade_fechamento_cash_fkey FROM"
                   " Cash_Desk"),
            "2026-03-10 10:00:00|010010000032");
  EXPECT_EQ(scalar("SELECT bamo_hist FROM Bank_Account_Moviment WHERE bamo_bacc_fkey ="
                   " 'DESTINO'"),
            "ENTRADA POR FECHAMENTO DE CAIXA - 10/03/2026 10:00:00");
}

TEST_F(CashClosingTest, ClosingIsRefusedWithoutAnOpenShiftOrACashierAndWritesNothing) {
  struct Case {
    const char* setup;
    const char* undo;
    const char* message;
  } cases[] = {
      {"UPDATE Cash_Desk SET cade_end__time = '2026-03-10 09:00'",
       "UPDATE Cash_Desk SET cade_end__time = NULL",
       "Não há caixa aberto nesta estação de trabalho. Nada foi alterado."},
      {"UPDATE Cashier SET cash_pkey = 'OUTRO'", "UPDATE Cashier SET cash_pkey = '010010000032'",
       "O usuário logado não está habilitado como um operador de caixa. Não será possível "
       "prosseguir como fechamento."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    frmCloseCash& f = open("Fechar_Caixa");
    // The change is made after the form has opened, so the refusal has to come from the closing
    // itself and not from a check at opening.
    conn().execute(c.setup);
    f.perBank.SetCode("341");
    f.perBank.RaiseLookup(1);
    // 40 is within the balance, so the amount can't be the reason for the refusal, and unchanged
    // balances show that neither leg of the transfer was kept.
    f.txtValor.SetValue(40);
    host.clear_dialogs();
    host.answer(ui::vbOK);
    f.cmdCloseCash_Click();
    EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(balance("CAIXA"), "100.00");
    EXPECT_EQ(balance("DESTINO"), "0.00");
    // Puts the row back so that the next case meets one obstacle and not two.
    conn().execute(c.undo);
  }
  // Without a transfer the user is asked; No keeps the shift open.
  frmCloseCash& f = open("Fechar_Caixa");
  // No amount is set on this new form, so the closing asks first, and the answer No ends it with
  // the shift still open.
  host.answer(ui::vbNo);
  f.cmdCloseCash_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Cash_Desk WHERE cade_end__time IS NULL"), "1");
}

TEST_F(CashClosingTest, TheOneInstallationPreviewsTheCashLabelAfterTheClosing) {
  // With no folder to load the template from, the preview ends in a dialog that names the path,
  // which is how the test sees that a preview was tried.
  Marn_Generic::SaveSetting("Report_Directory", "S", "/nonexistent/voq-reports", "", "VoqMarn");
  for (const char* database : {"VoqMarn", "QIX_SOVRENA"}) {
    SCOPED_TRACE(database);
    // The database name in the session is the one thing that differs between the two passes.
    Session().Database = database;
    // The first pass closes the shift, so it has to be open again for the second.
    conn().execute("UPDATE Cash_Desk SET cade_end__time = NULL");
    frmCloseCash& f = open("Fechar_Caixa");
    host.clear_dialogs();
    host.answer(ui::vbYes);  // closing without a transfer
    host.answer("Processo de fechamento de caixa realizado com sucesso!", ui::vbOK);
    const bool label = std::string(database) == "QIX_SOVRENA";
    if (label) host.answer(ui::vbOK);  // the label's template is not in the folder
    f.cmdCloseCash_Click();
    // Two dialogs are the question and the success notice; the third appears only where the label
    // is previewed, and comes after the closing has succeeded.
    ASSERT_EQ(host.dialog_texts().size(), label ? 3u : 2u);
    if (label)
      EXPECT_NE(host.dialog_texts()[2].find("/nonexistent/voq-reports"), std::string::npos);
  }
}

TEST_F(CashClosingTest, TheWorkbenchCommandsOpenTheirScreens) {
  // The handler acts on the form while it is shown modally, and has to cancel it so that
  // show_cash_screen can return.
  host.on_modal<frmCloseCash>([](frmCloseCash& f) {
    EXPECT_EQ(f.tabCaixa.Tab(), frmCloseCash::kSangria);
    f.cmdCancelar.Click();
  });
  show_cash_screen("Sangria");
  // The transfer between bank accounts stays beside the workbench.
  finance::banks::install_bank_movement_sources();
  // This screen isn't modal: the call returns with the form still loaded, and it is then looked up
  // in the registry.
  show_cash_screen("Transferencia");
  const finance::banks::frmBank_Transfer* transfer =
      Forms().find<finance::banks::frmBank_Transfer>();
  ASSERT_NE(transfer, nullptr);
  EXPECT_TRUE(transfer->loaded());
  // Nothing else closes this form, so it is unloaded here to keep it out of later tests.
  Forms().unload<finance::banks::frmBank_Transfer>();
  EXPECT_TRUE(host.dialog_texts().empty());
}

}  // namespace
}  // namespace sales::cash_desk::test
