// The movement tab of the title forms through the headless Host: the grid's cells, the
// deletion's refusals in their order, the receipts and the remark of a movement.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "finance/screens/dialogs/frmFinanceMoviment_New.h"
#include "finance/tests/title_form_fixture_test.h"

namespace finance::test {
namespace {

using finance::titles::kColBank;
using finance::titles::kColBatch;
using finance::titles::kColCode;
using finance::titles::kColPaymentType;
using finance::titles::kColSettlement;
using finance::titles::kColStatement;

// The question before a deletion; the test answers it first with no and then with yes.
constexpr const char* kConfirm =
    "Confirma a exclusão do movimento? ATENÇÃO: Não é possível desfazer a exclusão.";

// Gives the tests one stored payable of 500 and small helpers for its movement grid. post adds
// movements to the database, form() opens the title and so reads them into the grid, select marks
// a row and run executes a command on it. Row 0 is the issue movement the title is created with,
// so posted movements start at row 1. Movements added after form() appear only once the grid is
// loaded again.
class TitleFormMovementsTest : public TitleFormTest {
 public:
  void SetUp() override {
    TitleFormTest::SetUp();
    payable_ = title(1, "500");
    // The receipts carry the supplier's key, so the title needs a known one.
    conn().execute("UPDATE Account_ToPay SET topa_dist_fkey = '01000012' WHERE topa_pkey = $1",
                   {payable_});
  }
  frmAccount_ToPay& form() { return open<frmAccount_ToPay>(payable_, true); }
  // The grid is reached through a non-const path, so the const is cast away just for reading. Use
  // the returned reference at once and do not keep it while the grid is reloaded.
  static const std::string& cell(const frmAccount_ToPay& f, int row, int column) {
    return const_cast<frmAccount_ToPay&>(f).rptMofi.Records().Record(row).Item(column).Caption();
  }
  void select(frmAccount_ToPay& f, int row) {
    f.tabTopa.SetTab(2);
    f.rptMofi.user_select(f.rptMofi.Rows().Row(row));
  }
  // Calls the form's command handler directly, so whether the command is enabled is not checked
  // here. The key must exist, because the result of find is dereferenced without a test.
  void run(frmAccount_ToPay& f, const char* command) { f.CommandBars_Execute(*find(f, command)); }
  // Searches the form's own commands first and then the entries below Recibo, which are counted
  // from 1 and matched by their parameter. Returns null when neither has the key.
  static ui::CommandBarControl* find(frmAccount_ToPay& f, const char* key) {
    if (ui::CommandBarControl* c = f.movement_command(key)) return c;
    ui::CommandBarControls& split = f.movement_command("Recibo")->Controls();
    for (int i = 1; i <= split.Count(); ++i)
      if (split.Item(i).Parameter() == key) return &split.Item(i);
    return nullptr;
  }
  // Counts the stored rows, the issue movement included, independently of what the grid shows.
  long long movements() {
    return count("SELECT COUNT(0) FROM Account_ToPay_Moviment WHERE pamo_topa_fkey = $1", payable_);
  }

  std::string payable_;
};

TEST_F(TitleFormMovementsTest, GridShowsBankDataBatchAndSettlementMark) {
  post(1, payable_, kSettle, "100", kBank, 7);
  conn().execute(
      "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01341', '341', 'ITAU');"
      "UPDATE Bank_Account SET bacc_bank_code = '341', bacc_code = '1234-5'"
      " WHERE bacc_pkey = 'BANCO1'");
  // A movement whose financial code no longer exists is not listed.
  conn().execute(
      "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_topa_fkey, pamo_mofi_fkey,"
      " pamo_sequ) VALUES ('ORFAO', $1, '019999', '009')",
      {payable_});
  frmAccount_ToPay& f = form();
  // Three movements are stored, but the one without a financial code is left out, which leaves the
  // issue and the settlement.
  ASSERT_EQ(f.rptMofi.Records().Count(), 2);
  // The issue movement: no bank, no batch, no payment type.
  EXPECT_EQ(cell(f, 0, kColCode), "0001");
  EXPECT_EQ(cell(f, 0, kColSettlement), "N");
  EXPECT_EQ(cell(f, 0, kColStatement), "N/A");
  EXPECT_EQ(cell(f, 0, kColBank), "N/A");
  EXPECT_EQ(cell(f, 0, kColBatch), "N/A");
  EXPECT_EQ(cell(f, 0, kColPaymentType), "");
  EXPECT_EQ(cell(f, 1, kColSettlement), "S");
  EXPECT_EQ(cell(f, 1, kColStatement), "10/03/2026");
  EXPECT_EQ(cell(f, 1, kColBank), "341");
  EXPECT_EQ(cell(f, 1, kColBatch), "7");
  EXPECT_EQ(cell(f, 1, 3), "R$ 100,00");
  EXPECT_EQ(f.rptMofi.Columns().Column(11).Caption(), "Observações Cheque");
}

// The obstacles are built up one after the other on the same title, each queued message naming the
// refusal expected at that point. Four attempts leave the issue, the settlement and its reversal
// in place, hence the final count of 3.
TEST_F(TitleFormMovementsTest, DeletionRefusalsComeInOrderAndNothingIsRemoved) {
  const std::string settled = post(1, payable_, kSettle, "100", kBank);
  frmAccount_ToPay& f = form();
  // The issue movement.
  select(f, 0);
  host.answer(
      "Você não pode excluir um movimento de emissão. Em caso de dúvidas, contate o "
      "suporte técnico.",
      ui::vbOK);
  run(f, "Excluir");
  // A movement that was reversed.
  post(1, payable_, kReverse, "100");
  // Makes the reversal point to the settlement. It is the settlement, the movement pointed to,
  // that may no longer be deleted.
  conn().execute(
      "UPDATE Account_ToPay_Moviment SET pamo_mov_estornado_pamo_fkey = $1 WHERE pamo_mofi_fkey ="
      " $2",
      {settled, std::string(kReverse)});
  f.VoqLoad();
  select(f, 1);
  host.answer(
      "Esse movimento sofreu operação de estorno. Para poder excluí-lo, é necessário que "
      "os movimentos de estorno sejam excluídos primeiro.",
      ui::vbOK);
  run(f, "Excluir");
  // A bank statement date not after the account's reconciliation.
  conn().execute("UPDATE Account_ToPay_Moviment SET pamo_mov_estornado_pamo_fkey = NULL");
  // The reconciliation date equals the settlement's statement date, 10 March, so the limit itself
  // is already blocked. The form is not reloaded after these updates, so the check must work from
  // the database and not from what is on screen.
  conn().execute("UPDATE Bank_Account SET bacc_data_conciliacao = '2026-03-10'");
  host.answer("A conta bancária está bloqueada neste período, não sendo possível movimentá-la.",
              ui::vbOK);
  run(f, "Excluir");
  // A movement date outside the period comes before the bank checks.
  conn().execute(
      "UPDATE Periodos_Permitidos SET perpr_inicio = '2026-04-01', perpr_fim = '2026-04-30'");
  // The account is still blocked at this point, so both obstacles hold and the message shows which
  // check comes first.
  host.answer("A data do movimento está fora do Período Financeiro Permitido.", ui::vbOK);
  run(f, "Excluir");
  EXPECT_EQ(movements(), 3);
}

// The net value follows the stored movements: 500 - 100 = 400 while the settlement exists, and 500
// again once it is deleted and the title reloaded.
TEST_F(TitleFormMovementsTest, ConfirmedDeletionRemovesAndReloadsAndNoChangesNothing) {
  post(1, payable_, kSettle, "100");
  frmAccount_ToPay& f = form();
  EXPECT_EQ(f.panValu_Liquido.Caption(), "400,00");
  select(f, 1);
  host.answer(kConfirm, ui::vbNo);
  run(f, "Excluir");
  EXPECT_EQ(movements(), 2);
  select(f, 1);
  host.answer(kConfirm, ui::vbYes);
  run(f, "Excluir");
  EXPECT_EQ(movements(), 1);
  EXPECT_EQ(f.rptMofi.Records().Count(), 1);
  EXPECT_EQ(f.panValu_Liquido.Caption(), "500,00");
  // No selection: nothing happens, nothing is shown.
  host.clear_dialogs();
  f.rptMofi.SelectedRows().DeleteAll();
  run(f, "Excluir");
  run(f, "Recibo");
  run(f, "Observacoes");
  EXPECT_TRUE(host.dialogs().empty());
}

// Recibo takes the selected settlement, 100.00, while Recibo_Soma adds up the settlements of the
// title: 100.00 + 50.25 = 150.25. Recibo_Livre asks for the value.
TEST_F(TitleFormMovementsTest, ReceiptsOfOneSettlementTheSumAndATypedValue) {
  post(1, payable_, kSettle, "100");
  post(1, payable_, kSettle, "50.25");
  conn().execute("UPDATE site SET site_desc = 'MATRIZ' WHERE site_site = '001'");
  frmAccount_ToPay& f = form();
  select(f, 0);
  host.answer("Apenas movimentos de quitação podem emitir recibos.", ui::vbOK);
  run(f, "Recibo");
  select(f, 1);
  run(f, "Recibo");
  run(f, "Recibo_Soma");
  ASSERT_EQ(tickets.size(), 2u);
  EXPECT_EQ(tickets[0].Valor, money("100"));
  EXPECT_EQ(tickets[0].Dist_Pkey, "01000012");
  EXPECT_EQ(tickets[0].Topa_Pkey, payable_);
  EXPECT_EQ(tickets[0].Data_Recibo, vb::DateTime::from_parts(2026, 3, 15));
  EXPECT_EQ(tickets[1].Valor, money("150.25"));

  // Zero, a negative number, text, an empty answer and a cancelled input get the same refusal.
  // None of them may issue a ticket, so the count goes from 2 to 3 with "12,50" alone.
  for (std::optional<std::string> typed :
       {std::optional<std::string>("0"), std::optional<std::string>("-5"),
        std::optional<std::string>("abc"), std::optional<std::string>(""),
        std::optional<std::string>()}) {
    host.answer_input(typed);
    host.answer("O Valor de Recibo informado é inválido!", ui::vbOK);
    run(f, "Recibo_Livre");
  }
  host.answer_input("12,50");
  run(f, "Recibo_Livre");
  ASSERT_EQ(tickets.size(), 3u);
  EXPECT_EQ(tickets[2].Valor, money("12.50"));
}

// The dialog is modal and runs inside the command, so its handler is registered before run. The
// stored remark loses its outer blanks, and the grid shows it without the test loading the title
// again.
TEST_F(TitleFormMovementsTest, RemarkOfASettlementIsStoredTrimmedAndIssueIsRefused) {
  const std::string settled = post(1, payable_, kSettle, "100");
  frmAccount_ToPay& f = form();
  select(f, 0);
  host.answer("As observações não são aceitas em movimentos de emissão.", ui::vbOK);
  run(f, "Observacoes");
  select(f, 1);
  host.on_modal<frmMemo>([](frmMemo& memo) {
    EXPECT_EQ(memo.txtMemo.MaxLength(), 512);
    memo.txtMemo.user_replace("  PAGO EM ESPÉCIE  ");
    memo.cmdSave.user_click();
  });
  run(f, "Observacoes");
  EXPECT_EQ(text("SELECT pamo_memo FROM Account_ToPay_Moviment WHERE pamo_pkey = $1", settled),
            "PAGO EM ESPÉCIE");
  EXPECT_EQ(cell(f, 1, finance::titles::kColMemo), "PAGO EM ESPÉCIE");
}

// The first dialog is cancelled with 80 typed in, and no movement may appear. For the second, the
// movement is posted straight to the database and the dialog is just opened and cancelled: the
// grid must be read again when the dialog closes, however it is left. The net value is then 500 -
// 80 = 420.
TEST_F(TitleFormMovementsTest, NewMovementPostedInTheDialogIsListedAtOnce) {
  frmAccount_ToPay& f = form();
  host.on_modal<frmFinanceMoviment_New>([](frmFinanceMoviment_New& d) {
    d.perMofi.SetCode("0002");
    d.perMofi.RaiseLookup(ui::kLookupCode);
    d.txtValor_Movimentado.user_enter(80);
    d.cmdCancelar.user_click();
  });
  run(f, "Novo");
  EXPECT_EQ(f.rptMofi.Records().Count(), 1);
  post(1, payable_, kSettle, "80");
  host.on_modal<frmFinanceMoviment_New>(
      [](frmFinanceMoviment_New& d) { d.cmdCancelar.user_click(); });
  run(f, "Novo");
  EXPECT_EQ(f.rptMofi.Records().Count(), 2);
  EXPECT_EQ(f.panValu_Liquido.Caption(), "420,00");
}

}  // namespace
}  // namespace finance::test
