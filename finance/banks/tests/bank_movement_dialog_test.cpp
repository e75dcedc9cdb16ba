// The bank movement request and its dialog through the headless Host: the direction refused
// before anything is shown, the bank chosen by its code with its open accounts, the title's
// settlement bank and cheque warning, what "&Lançar!" refuses and what it answers, and the main
// window's manual entry posting the answer.
#include <gtest/gtest.h>

#include <functional>

#include "core/session/session_context.h"
#include "finance/banks/tests/banks_fixture.h"
#include "finance/screens/banks/Cls_Bank_Account.h"
#include "finance/screens/banks/bank_commands.h"
#include "finance/screens/banks/frmBank_Account_Moviment_Interface.h"
#include "platform/ui/constants.h"
#include "platform/vb/error.h"
#include "shell/commands/command_registry.h"

namespace finance::test {
namespace {

using banks::Cls_Bank_Account;
using banks::frmBank_Account_Moviment_Interface;
using Dialog = frmBank_Account_Moviment_Interface;

const vb::DateTime kNoDate = vb::DateTime::from_parts(1900, 1, 1);

// The tests act as the user through ask, which opens the real dialog and returns its answer, and
// choose_bank, which fills the fields that launching requires.
class BankMovementDialogTest : public BanksTest {
 public:
  // The base runs first because it supplies the accounts updated here. BANCO1 stays unrestricted,
  // BANCO2 takes cheques only, and FECHADA ended before the fixture's clock, so it must not be
  // offered.
  void SetUp() override {
    BanksTest::SetUp();
    conn().execute_script(
        "UPDATE Bank_Account SET bacc_code = '1-X' WHERE bacc_pkey = 'BANCO1';"
        "UPDATE Bank_Account SET bacc_code = '2-Y', bacc_apenas_cheque = 1 WHERE"
        " bacc_pkey = 'BANCO2';"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_code, bacc_end__date) VALUES"
        " ('FECHADA', '01001', '3-Z', '2026-01-01')");
  }
  // Asks a receivable's movement of 150.00 dated 10/03/2026 and runs `user` in the dialog.
  std::optional<BankMovementParameters> ask(std::function<void(Dialog&)> user, int nature = 0,
                                            const std::string& title = {}) {
    // The handler is registered before the request because the call does not return while the
    // dialog is open. A dialog that `user` leaves visible is cancelled, which ends the call with
    // an empty answer.
    host.on_modal<Dialog>([user](Dialog& d) {
      user(d);
      if (d.Visible()) d.cmdCancelar.user_click();
    });
    Cls_Bank_Account request;
    // The blanks around the document are deliberate: the answer must carry "DOC 9" trimmed.
    return request.GetMovimentParameters(nature, title, 1, true, " DOC 9 ", money("150"), true, "",
                                         false, vb::DateTime::from_parts(2026, 3, 10));
  }
  // Confirms bank 1 by its code and picks the account `index` and the first history.
  static void choose_bank(Dialog& d, int index = 0) {
    // Enter has to come before the account is picked, since confirming the bank fills the account
    // list. Index 0 is BANCO1 and index 1 the cheque-only BANCO2.
    d.txtBank_Cod.SetFocus();
    d.txtBank_Cod.SetText("1");
    d.user_key(ui::vbKeyReturn);
    d.cboAccount.SetListIndex(index);
    d.txtHistorico_Cod.SetFocus();
    d.txtHistorico_Cod.SetText("1");
    d.user_key(ui::vbKeyReturn);
  }
};

TEST_F(BankMovementDialogTest, AnUnknownDirectionIsRefusedBeforeTheDialogOpens) {
  for (int operation : {0, 3}) {
    Cls_Bank_Account request;
    try {
      request.GetMovimentParameters(0, "", operation, false, "", money("1"), false, "", false,
                                    kNoDate);
      // Reached only when no error was thrown; it records the failure and lets the loop try the
      // other value.
      ADD_FAILURE() << operation;
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), -1);
      EXPECT_EQ(e.description(), "Operação bancária não reconhecida");
    }
  }
  // No modal handler was registered either, so the refusal has to come from the request itself.
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(BankMovementDialogTest, TheBankIsChosenByItsCodeAndTheAnswerCarriesWhatWasConfirmed) {
  // A fatal assertion inside this lambda only leaves the lambda; ask then cancels the dialog, and
  // the check on `p` below stops the test.
  std::optional<BankMovementParameters> p = ask([](Dialog& d) {
    EXPECT_EQ(d.lblSite_Name.Caption(), "EMPRESA MODELO");
    EXPECT_EQ(d.txtValor.Text(), "150,00");
    EXPECT_TRUE(d.txtValor.Locked());
    choose_bank(d);
    EXPECT_EQ(d.txtBank_Cod.Text(), "001");
    EXPECT_EQ(d.panBank_Desc.Caption(), "BANCO DO BRASIL");
    // The closed account is not offered.
    ASSERT_EQ(d.cboAccount.ListCount(), 2);
    EXPECT_EQ(d.lblAccount_Number.Caption(), "1-X");
    EXPECT_EQ(d.lblBank_Site.Caption(), "1234");
    EXPECT_EQ(d.txtMemo.Text(), "DEPÓSITO");
    EXPECT_EQ(d.lblExtenso.Caption(), "cento e cinquenta Reais");
    d.cmdLancar.user_click();
  });
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Bacc_Fkey, "BANCO1");
  EXPECT_EQ(p->Valor, money("150"));
  // The direction 1 that was asked for comes back as Natureza 1, and the typed history code "1" as
  // the key "01001".
  EXPECT_EQ(p->Natureza, 1);
  EXPECT_EQ(p->Documento, "DOC 9");
  EXPECT_EQ(p->Hifn_Pkey, "01001");
  // Nothing in the dialog touched this box, so it is ticked by default.
  EXPECT_TRUE(p->Conciliado);
  EXPECT_EQ(p->DataMovimento.date_part(), vb::DateTime::from_parts(2026, 3, 10));
  EXPECT_TRUE(p->Cheques.empty());
}

TEST_F(BankMovementDialogTest, LaunchRefusesWhatCannotBePostedAndKeepsTheDialogOpen) {
  // Locks BANCO1 up to the last second of 12 March.
  conn().execute(
      "UPDATE Bank_Account SET bacc_data_conciliacao = '2026-03-12 23:59:59' WHERE"
      " bacc_pkey = 'BANCO1'");
  struct Case {
    const char* message;
    std::function<void(Dialog&)> arrange;
  } cases[] = {
      {"É necessário selecionar um Banco primeiro!",
       [](Dialog& d) {
         // The bank is confirmed first and only then overwritten without Enter, so the refusal
         // concerns the code now in the box and not a bank never chosen.
         choose_bank(d);
         d.txtBank_Cod.SetText("00");
       }},
      {"É necessário identificar o histórico do movimento primeiro!",
       [](Dialog& d) {
         choose_bank(d);
         // A memo of blanks counts as no history at all.
         d.txtMemo.SetText("  ");
       }},
      {"Entre com um valor válido! Caso a natureza monetária do movimento seja \"Cheque\", "
       "adicione ou selecione um primeiro.",
       [](Dialog& d) {
         choose_bank(d);
         // ask opens the dialog with its value locked, so it is unlocked before zero is typed.
         d.Lock_Value(false);
         d.txtValor.SetText("0,00");
       }},
      {"Esta conta apermite APENAS BAIXAS QUE UTILIZAM CHEQUE. Selecione-os primeiro e tente "
       "novamente.",
       [](Dialog& d) { choose_bank(d, 1); }},
      {"A conta bancária está bloqueada neste período, não sendo possível movimentá-la.",
       [](Dialog& d) {
         choose_bank(d);
         d.chkConciliado.SetValue(0);
         // 18:00 on 12 March falls inside the lock, which runs to 23:59:59 that day.
         d.dtpDate.SetValue(vb::DateTime::from_parts(2026, 3, 12, 18, 0, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The reply is tied to the expected text. The dialog must then still be visible, and ask
    // cancels it, hence the empty answer.
    host.answer(c.message, ui::vbOK);
    std::optional<BankMovementParameters> p = ask([&](Dialog& d) {
      c.arrange(d);
      d.cmdLancar.user_click();
      EXPECT_TRUE(d.Visible());
    });
    EXPECT_FALSE(p);
  }
}

TEST_F(BankMovementDialogTest, ATitleWithLinkedChequesWarnsAndShowsItsSettlementBank) {
  const std::string t = title(2, "150");
  // The update has no WHERE, so it gives every title in the table this settlement bank.
  conn().execute_script(
      "UPDATE Account_ToReceive SET tore_baixa_bank_fkey = '01001';"
      "INSERT INTO Checks_Account (chac_chec_fkey, chac_tore_fkey) VALUES ('CH1', '" +
      t + "')");
  ask(
      [&](Dialog& d) {
        EXPECT_EQ(d.panStatus.Caption(), "ATENÇÃO! Existem cheques atrelados a este título.");
        EXPECT_TRUE(host.running(d.tmrStatus));
        // choose_bank was not called: the bank and its first account come from the title alone.
        EXPECT_EQ(d.panBank_Desc.Caption(), "BANCO DO BRASIL");
        EXPECT_EQ(d.cboAccount.ListIndex(), 0);
      },
      2, t);
}

// The main window's manual entry asks for a movement and posts it with its balances.
TEST_F(BankMovementDialogTest, TheManualEntryPostsTheMovementTheUserDescribes) {
  shell::CommandRegistry commands;
  banks::add_bank_commands(commands);
  // Registered before the command runs, because the command opens the dialog and waits for it.
  host.on_modal<Dialog>([](Dialog& d) {
    choose_bank(d);
    d.optDebito.SetValue(true);
    d.txtValor.SetText("80,5");
    d.txtDocu_Numb.SetText("TARIFA");
    d.cmdLancar.user_click();
  });
  (*commands.find("CALL_Financ_Lancto_Bancarios"))();
  // A debit is stored negative: 80,5 becomes -80.50. It is the account's first movement, so the
  // balance is the same figure.
  EXPECT_EQ(text("SELECT bamo_valu::numeric(19,2) || ' ' || bamo_sald::numeric(19,2) || ' ' ||"
                 " bamo_docu_numb || ' ' || bamo_hist || ' ' || bamo_hifn_fkey || ' ' || bamo_conc"
                 " FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = 'BANCO1'"),
            "-80.50 -80.50 TARIFA DEPÓSITO 01001 1");
}

}  // namespace
}  // namespace finance::test
