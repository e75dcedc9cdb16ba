// Transfers between bank accounts through the headless Host: entered in the transfer form from
// the browser with typed codes, made into two reconciled movements that carry the transfer's
// key, the date questions, what a made transfer refuses, the same account on both sides, the
// user's right, the browser's filter, and two workstations making one transfer at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/banks/tests/banks_fixture.h"
#include "finance/screens/banks/Cls_Bank_Account.h"
#include "finance/screens/banks/frmTransfer_BankAccount.h"
#include "finance/screens/banks/frmTransfer_BankAccount_Maintenance.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "security/rights/record_rights.h"

namespace finance::test {
namespace {

using banks::Cls_Bank_Account;
using banks::frmTransfer_BankAccount;
using Browser = banks::frmTransfer_BankAccount_Maintenance;

// Asked before a transfer is made from the browser, even one already made, so two steps of a test
// answer it.
constexpr const char* kMake = "Deseja realizar a transferência de valores ?";

// Gives the tests two accounts in different banks, an outgoing and an incoming cash-flow account,
// and the rights on transfers. Transfers come either from the form or from planned(), and
// movements() sums up what making them posted.
class TransferTest : public BanksTest {
 public:
  void SetUp() override {
    BanksTest::SetUp();
    conn().execute_script(
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code,"
        " bacc_owne_name) VALUES ('010011', '01001', '001', '1', 'CONTA MOVIMENTO'), ('012372',"
        " '01237', '237', '2', 'CONTA APLICAÇÃO');"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES ('010010010',"
        " '0010', 'SAÍDA TRANSF', 'D'), ('010010011', '0011', 'ENTRADA TRANSF', 'I');");
    // The rights are granted here because the store itself checks them; one test deletes them
    // again to see the refusal.
    grant_form_rights({"MNU_FINANC_MANUT_TRANSFERENCIAS", banks::kTransferRightsForm});
  }
  // A planned transfer of 150.00 from 010011 to 012372 dated `day` of March 2026.
  std::string planned(int day, const char* debit = "010011") {
    std::string key;
    // EXPECT_TRUE rather than ASSERT_TRUE, since a fatal assertion cannot be used in a function
    // that returns a value. On failure the test goes on with whatever key holds.
    EXPECT_TRUE(Cls_Bank_Account().InsertAccountTransfer("010010010", debit, "010010011", "012372",
                                                         vb::DateTime::from_parts(2026, 3, day),
                                                         "APLICAÇÃO", money("150"), key));
    return key;
  }
  Browser& browser() {
    Browser& b = Forms().renew<Browser>();
    b.Show();
    // With the start date unchecked the list is not limited by date, so transfers planned for
    // other days show as well.
    b.dtpDataInicio.SetChecked(false);
    b.cmdAtualizar_Click();
    return b;
  }
  static void select(Browser& b, int row) {
    b.lvwTransferencias.SetSelectedItem(&b.lvwTransferencias.Item(row));
  }
  // Describes the movements in one line, ordered by value so that the negative debit comes before
  // the credit. The last word of each tells whether it carries the key of the transfer with the
  // highest key, so with several transfers stored the text refers to that one alone.
  std::string movements() {
    return text(
        "SELECT string_agg(bamo_bacc_fkey || ' ' || bamo_valu::numeric(9,2) || ' ' ||"
        " to_char(bamo_data_refe, 'DD/MM') || ' ' || bamo_conc || ' ' || (bamo_chave_transf = $1),"
        " ', ' ORDER BY bamo_valu) FROM Bank_Account_Moviment",
        text("SELECT max(batr_pkey) FROM Bank_Account_Transfer"));
  }
};

TEST_F(TransferTest, ATransferEnteredByItsCodesIsMadeIntoTwoReconciledMovementsOnce) {
  host.on_modal<frmTransfer_BankAccount>([](frmTransfer_BankAccount& f) {
    // The account cannot be typed before its bank is known, which is why the table below gives
    // each bank ahead of its account.
    EXPECT_FALSE(f.perDeb_Account.Enabled());
    const std::pair<ui::CodeDescription*, const char*> typed[] = {
        {&f.perDeb_Bank, "1"},    {&f.perDeb_Account, "1"},  {&f.perDeb_CashFlow, "10"},
        {&f.perCred_Bank, "237"}, {&f.perCred_Account, "2"}, {&f.perCred_CashFlow, "11"}};
    // Return is what resolves a typed code; a description that stays empty means the code was not
    // found.
    for (const auto& [field, code] : typed) {
      field->SetFocus();
      field->SetCode(code);
      f.user_key(ui::vbKeyReturn);
      EXPECT_FALSE(field->Description().empty()) << field->Name();
    }
    EXPECT_EQ(f.perDeb_Account.Description(), "CONTA MOVIMENTO");
    f.txtValor.SetValue(150);
    f.txtDesc_Hist.SetText("APLICAÇÃO");
    f.cmdOk.user_click();
  });
  Browser& b = browser();
  // NOVO opens the modal form, and the handler registered above fills it in and confirms. The
  // handler must be in place before this click.
  b.tlbTransf_ButtonClick("NOVO");
  ASSERT_EQ(b.lvwTransferencias.ItemCount(), 1);
  EXPECT_EQ(b.lvwTransferencias.Item(1).SubItems(8), "Não");

  select(b, 1);
  // Answers are queued ahead of the click, in the order the questions come up while it runs.
  host.answer(kMake, ui::vbYes);
  host.answer("Transferência realizada com sucesso!", ui::vbOK);
  b.tlbTransf_ButtonClick("MOVIMENTAR");
  // The planned 150.00 leaves 010011 and enters 012372 on the same day, both reconciled (1) and
  // both carrying the transfer's key.
  EXPECT_EQ(movements(), "010011 -150.00 15/03 1 true, 012372 150.00 15/03 1 true");
  EXPECT_EQ(b.lvwTransferencias.Item(1).SubItems(8), "Sim");
  EXPECT_EQ(b.lvwTransferencias.Item(1).ForeColor(), Browser::kDone);

  // The second attempt is still asked for confirmation, then refused; the deletion that follows
  // goes the same way. The counts at the end prove that neither changed anything.
  select(b, 1);
  host.answer(kMake, ui::vbYes);
  host.answer("Transferência já efetuada.", ui::vbOK);
  b.tlbTransf_ButtonClick("MOVIMENTAR");
  select(b, 1);
  host.answer("Tem certeza que deseja excluir o registro?", ui::vbYes);
  host.answer("Não é possível excluir esta transferência. Transferência já efetuada.", ui::vbOK);
  b.tlbTransf_ButtonClick("EXCLUIR");
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Transfer"), 1);
}

TEST_F(TransferTest, AnotherDayIsAskedAndTheMovementsKeepThePlannedDate) {
  // Today is 15 March 2026 for these tests, so the 14th is a day late and the 16th below a day
  // early; the two cases have different questions.
  const std::string key = planned(14);
  host.answer(
      "Atenção, a data atual é superior a data de operação da transferência.\nDeseja efetuar a "
      "transferência ?",
      ui::vbNo);
  EXPECT_FALSE(Cls_Bank_Account().MakeAccountTransfer(key));
  // Answering no must leave no movement behind, and the transfer can still be made afterwards.
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);
  host.answer(ui::vbYes);
  EXPECT_TRUE(Cls_Bank_Account().MakeAccountTransfer(key));
  EXPECT_EQ(movements(), "010011 -150.00 14/03 1 true, 012372 150.00 14/03 1 true");
  // Making the transfer moves its own date to today, the 15th, while the movements above keep the
  // planned 14th.
  EXPECT_EQ(text("SELECT batr_date::date::text FROM Bank_Account_Transfer"), "2026-03-15");

  const std::string later = planned(16);
  host.answer(
      "Atenção, a data atual é menor que a data de operação da transferência.\nDeseja efetuar a "
      "transferência ?",
      ui::vbNo);
  EXPECT_FALSE(Cls_Bank_Account().MakeAccountTransfer(later));
}

TEST_F(TransferTest, WhatCannotBeStoredOrMadeIsRefusedWithItsReason) {
  std::string key;
  host.answer("A conta de destino deve ser diferente da conta de origem.", ui::vbOK);
  EXPECT_FALSE(Cls_Bank_Account().InsertAccountTransfer(
      "010010010", "012372", "010010011", "012372", vb::DateTime::from_parts(2026, 3, 15), "X",
      money("1"), key));
  host.answer("Informe um valor maior que zero para a transferência.", ui::vbOK);
  EXPECT_FALSE(Cls_Bank_Account().InsertAccountTransfer(
      "010010010", "010011", "010010011", "012372", vb::DateTime::from_parts(2026, 3, 15), "X",
      money("0"), key));
  // The account credited is closed for the transfer's day.
  const std::string t = planned(15);
  // The closing day equals the transfer's day, so the closing day itself counts as closed. The
  // debited account is still open: the count of 0 further down shows that no lone debit was
  // posted.
  conn().execute(
      "UPDATE Bank_Account SET bacc_data_conciliacao = '2026-03-15' WHERE bacc_pkey = '012372'");
  host.answer("A conta bancária está bloqueada neste período, não sendo possível movimentá-la.",
              ui::vbOK);
  EXPECT_FALSE(Cls_Bank_Account().MakeAccountTransfer(t));
  host.answer("A transferência não existe mais.", ui::vbOK);
  EXPECT_FALSE(Cls_Bank_Account().DeleteAccountTransfer("NENHUMA"));
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);

  // Without the right on the transfers nothing is written.
  conn().execute("DELETE FROM VOQ_Rights");
  host.answer(security::kAccessDeniedText, ui::vbOK);
  EXPECT_FALSE(Cls_Bank_Account().MakeAccountTransfer(t));
  host.answer(security::kAccessDeniedText, ui::vbOK);
  EXPECT_FALSE(Cls_Bank_Account().DeleteAccountTransfer(t));
  // The one transfer left is t: the two refused inserts stored nothing, and the refused deletion
  // removed nothing.
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Transfer"), 1);
}

TEST_F(TransferTest, TheBrowserFiltersByStateValueDatesAndSide) {
  planned(10);
  const std::string made = planned(15);
  ASSERT_TRUE(Cls_Bank_Account().MakeAccountTransfer(made));
  // The transfer not made gets another value, so that filtering by 150 finds just the made one.
  conn().execute("UPDATE Bank_Account_Transfer SET batr_value = 99 WHERE batr_pkey <> $1",
                 {db::Value(made)});
  Browser& b = browser();
  // Each case sets one filter on two transfers, one planned for the 10th and one made on the 15th.
  // The period from the 9th to the 10th leaves the first; crediting bank 1 leaves none, as both
  // credit an account of bank 237.
  struct Case {
    std::function<void(Browser&)> set;
    int rows;
  } cases[] = {
      {[](Browser&) {}, 2},
      {[](Browser& f) { f.cboTransferencias.SetListIndex(1); }, 1},
      {[](Browser& f) { f.cboTransferencias.SetListIndex(2); }, 1},
      {[](Browser& f) { f.txtValor.SetValue(150); }, 1},
      {[](Browser& f) {
         f.dtpDataInicio.SetValue(vb::DateTime::from_parts(2026, 3, 9));
         f.dtpDataFinal.SetValue(vb::DateTime::from_parts(2026, 3, 10));
       },
       1},
      {[](Browser& f) {
         f.perCred_Bank.SetCode("1");
         f.perCred_Bank.RaiseLookup(ui::kLookupCode);
       },
       0},
  };
  for (const Case& c : cases) {
    // Clearing first keeps a case from inheriting the filter of the one before it.
    b.cmdLimpar_Click();
    b.dtpDataInicio.SetChecked(false);
    c.set(b);
    b.cmdAtualizar_Click();
    EXPECT_EQ(b.lvwTransferencias.ItemCount(), c.rows);
  }
}

// Two workstations make the same planned transfer at once: its movements are posted once.
TEST_F(TransferTest, TwoWorkstationsMakingOneTransferPostItOnce) {
  // Planned before the processes start, so that both work on the same stored transfer.
  const std::string key = planned(15);
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    station.answer(ui::vbOK);  // the loser is told the transfer was made
    // Both processes wait here for each other, so that the two attempts really overlap.
    together();
    return Cls_Bank_Account().MakeAccountTransfer(key) ? 0 : 1;
  });
  // Either process may win; sorting makes the result the same, one 0 for made and one 1 for
  // refused.
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (std::vector<int>{0, 1}));
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 2);
  // Posted twice, the credited account would stand at 300 and there would be four movements.
  EXPECT_EQ(engine().GetSaldo("012372", 3), money("150"));
}

}  // namespace
}  // namespace finance::test
