// The batch bank movement dialog through the headless Host: the total of the lines, one
// movement per line with its own value cut to two decimals, document and history, each chosen
// cheque on its own title's line (marked reversed for a reversal), the refusals, and a batch
// settlement posting what the dialog answered with its title movements.
#include <gtest/gtest.h>

#include <functional>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/banks/tests/banks_fixture.h"
#include "finance/engine/bank_movement_parameters.h"
#include "finance/screens/banks/bank_commands.h"
#include "finance/screens/banks/frmBank_Account_Moviment_Batch.h"
#include "finance/screens/cheques/forms/frmCheques_Disponiveis.h"
#include "finance/screens/dialogs/frmFinanceMoviment_Batch.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"

namespace finance::test {
namespace {

using banks::frmBank_Account_Moviment_Batch;
using Batch = frmBank_Account_Moviment_Batch;

// The three titles in titles_ run in step with the value arrays in the tests: line i always uses
// title i. ask calls the installed source exactly as a settlement would, and the last test goes
// through the settlement dialog itself.
class BatchMovementTest : public BanksTest {
 public:
  void SetUp() override {
    BanksTest::SetUp();
    // Fills the shared source slots that ask and the batch settlement call to reach the dialog.
    banks::install_bank_movement_sources();
    for (const char* value : {"100", "50.2567", "0.75"}) titles_.push_back(title(2, value));
  }
  void TearDown() override {
    // The slots outlive the fixture object, so they are emptied here; otherwise later tests in the
    // same process would still reach the dialogs.
    batch_bank_source() = nullptr;
    bank_parameters_source() = nullptr;
    BanksTest::TearDown();
  }
  // Asks the movements of the three titles through the source the start installs.
  std::optional<BatchBankAnswer> ask(std::function<void(Batch&)> user, bool reversal = false) {
    host.on_modal<Batch>([user](Batch& d) {
      user(d);
      if (d.Visible()) d.cmdCancelar.user_click();
    });
    BatchBankRequest r;
    r.title_nature = 2;
    r.direction = 1;
    r.reversal = reversal;
    r.date = vb::DateTime::from_parts(2026, 3, 14);
    const char* values[] = {"100", "50.2567", "0.75"};
    // Documents are numbered from 1, so the first line carries "D1" and the last "D3".
    for (std::size_t i = 0; i < titles_.size(); ++i)
      r.lines.push_back({money(values[i]), "D" + std::to_string(i + 1), "", titles_[i]});
    return batch_bank_source()(r);
  }
  static void choose_bank(Batch& d, int account = 0) {
    d.txtBank_Cod.SetFocus();
    d.txtBank_Cod.SetText("1");
    d.user_key(ui::vbKeyReturn);
    d.cboAccount.SetListIndex(account);
    // Index 1 is the second history template, "01002", chosen because its text holds a placeholder
    // to expand.
    d.cboHistorico.SetListIndex(1);
  }
  std::vector<std::string> titles_;
};

TEST_F(BatchMovementTest, EachLineGetsItsOwnMovementCutToTwoDecimals) {
  std::optional<BatchBankAnswer> a = ask([](Batch& d) {
    // 100 + 50.2567 + 0.75 is 151.0067, shown as 151,00. The lines cut one by one (100, 50.25,
    // 0.75) add up to the same total.
    EXPECT_EQ(d.lblValor.Caption(), "151,00");
    EXPECT_EQ(d.panNatureza.Caption(), "CRÉDITO");
    choose_bank(d);
    // The memo still shows the raw template; @MESANO is replaced only in the answer, where March
    // 2026 gives "03/2026".
    EXPECT_EQ(d.txtMemo.Text(), "TARIFA @MESANO");
    d.cmdLancar.user_click();
  });
  ASSERT_TRUE(a);
  ASSERT_EQ(a->movements.size(), 3u);
  // 50.2567 must come back as 50.25; rounding would give 50.26.
  const char* values[] = {"100", "50.25", "0.75"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const BankMovementParameters& p = a->movements[i];
    EXPECT_EQ(p.Valor, money(values[i]));
    EXPECT_EQ(p.Documento, "D" + std::to_string(i + 1));
    EXPECT_EQ(p.Bacc_Fkey, kBank);
    EXPECT_EQ(p.Natureza, 1);
    EXPECT_EQ(p.Hifn_Pkey, "01002");
    EXPECT_EQ(p.Historico, "TARIFA 03/2026");
    EXPECT_TRUE(p.Conciliado);
    EXPECT_EQ(p.DataMovimento.date_part(), vb::DateTime::from_parts(2026, 3, 14));
  }
}

TEST_F(BatchMovementTest, AChosenChequeGoesOnceWithItsOwnTitleAndAReversalMarksIt) {
  cheque("CH1", "150.25");  // with CH3 the batch's total
  cheque("CH3", "0.75");
  // Cheques are linked to the first and third titles only, so the middle line has to come back
  // without one.
  conn().execute(
      "INSERT INTO Checks_Account (chac_chec_fkey, chac_tore_fkey) VALUES ('CH1', $1), ('CH3',"
      " $2)",
      {db::Value(titles_[0]), db::Value(titles_[2])});
  std::optional<BatchBankAnswer> a = ask(
      [&](Batch& d) {
        EXPECT_EQ(d.panStatus.Caption(), "ATENÇÃO! Existem cheques atrelados a este título.");
        choose_bank(d);
        d.optCheque.SetValue(true);
        // The cheque list opens from within this dialog, so its handler must be in place before
        // the browse button is clicked.
        host.on_modal<frmCheques_Disponiveis>([](frmCheques_Disponiveis& c) {
          c.cmdMarcar_Click(0);
          c.cmdSelecionar_Click();
        });
        d.cmdBrowse.user_click();
        EXPECT_EQ(d.lblCheques.Caption(), "2 Cheque(s) selecionado(s)...");
        d.cmdLancar.user_click();
      },
      true);
  ASSERT_TRUE(a);
  ASSERT_EQ(a->movements.size(), 3u);
  // Sizes are asserted before indexing. CH1 appears on its own title's line only, although both
  // cheques were chosen together for the whole batch.
  ASSERT_EQ(a->movements[0].Cheques.size(), 1u);
  EXPECT_EQ(a->movements[0].Cheques[0].Chec_Pkey, "CH1");
  // The mark follows from asking with reversal set to true.
  EXPECT_TRUE(a->movements[0].Cheques[0].Estorno);
  EXPECT_TRUE(a->movements[1].Cheques.empty());
  ASSERT_EQ(a->movements[2].Cheques.size(), 1u);
  EXPECT_EQ(a->movements[2].Cheques[0].Chec_Pkey, "CH3");
}

TEST_F(BatchMovementTest, LaunchRefusesWhatCannotBePosted) {
  // BANCO1 is locked through 14 March, the very date ask requests. The first case also uses BANCO1
  // yet expects the history message, so the history is checked before the lock. The cheque-only
  // case uses BANCO2, which this lock leaves alone.
  conn().execute_script(
      "UPDATE Bank_Account SET bacc_apenas_cheque = 1 WHERE bacc_pkey = 'BANCO2';"
      "UPDATE Bank_Account SET bacc_data_conciliacao = '2026-03-14 23:59:59' WHERE"
      " bacc_pkey = 'BANCO1'");
  struct Case {
    const char* message;
    std::function<void(Batch&)> arrange;
  } cases[] = {
      {"É necessário informar o histórico bancário utilizado.",
       [](Batch& d) {
         choose_bank(d);
         d.cboHistorico.SetListIndex(-1);
       }},
      {"A conta bancária está bloqueada neste período, não sendo possível movimentá-la.",
       [](Batch& d) { choose_bank(d); }},
      {"Esta conta apermite APENAS BAIXAS QUE UTILIZAM CHEQUE. Selecione-os primeiro e tente "
       "novamente.",
       [](Batch& d) { choose_bank(d, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    host.answer(c.message, ui::vbOK);
    EXPECT_FALSE(ask([&](Batch& d) {
      // Each case leaves one thing wrong before launching. The dialog must stay visible, after
      // which ask cancels it and gets no answer.
      c.arrange(d);
      d.cmdLancar.user_click();
      EXPECT_TRUE(d.Visible());
    }));
  }
}

// The batch settlement asks the dialog before its transaction and posts the answer with the
// title movements: three movements on the account, the balance of all three.
TEST_F(BatchMovementTest, ABatchSettlementPostsTheMovementsTheDialogAnswers) {
  // Turns on bank movements for this movement type, so that the settlement goes on to ask for the
  // account.
  conn().execute("UPDATE Moviment_Finance_Type SET mofi_gera_banco = true WHERE mofi_pkey = $1",
                 {db::Value(kSettle)});
  host.on_modal<Batch>([](Batch& d) {
    // A depth of 0 proves that no transaction is held open while the dialog waits for the user.
    EXPECT_EQ(Session().Connection().transaction_depth(), 0);
    choose_bank(d);
    d.cmdLancar.user_click();
  });
  host.on_modal<frmFinanceMoviment_Batch>([](frmFinanceMoviment_Batch& d) {
    // The type is found by the "0002" its text begins with, not by its position in the list.
    for (int i = 0; i < d.cboMoty.ListCount(); ++i)
      if (d.cboMoty.List(i).rfind("0002", 0) == 0) d.cboMoty.user_select(i);
    d.cmdLancar.user_click();
  });
  // Queued in the order the questions arise: the confirmation first, then the success message.
  host.answer("Confirma lançamento múltiplo ?", ui::vbYes);
  host.answer("Baixas realizadas com sucesso!", ui::vbOK);
  frmFinanceMoviment_Batch& d = Forms().renew<frmFinanceMoviment_Batch>();
  d.Natureza(2);
  const char* values[] = {"100", "50.25", "0.75"};
  for (std::size_t i = 0; i < titles_.size(); ++i)
    d.AddAccount(titles_[i], money(values[i]), money(values[i]), "");
  d.ShowModal();
  Forms().unload<frmFinanceMoviment_Batch>();
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1", kBank),
            3);
  // The join holds only if each title movement carries the key of an existing bank movement, so
  // three rows show the two sides were linked.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment m JOIN Bank_Account_Moviment"
                  " b ON b.bamo_pkey = m.remo_bamo_fkey"),
            3);
  // 100 + 50.25 + 0.75 gives 151.
  EXPECT_EQ(engine().GetSaldo(kBank, 3), money("151"));
}

}  // namespace
}  // namespace finance::test
