// The move of a bank movement to another account through the headless Host: the movement keeps
// its sign, day, reconciled state and transfer link under a new key in the destination, what
// pointed to it follows it, both balances are recomputed; the same account is refused; two
// workstations moving one movement move it once.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/banks/tests/banks_fixture.h"
#include "finance/screens/banks/bank_commands.h"
#include "finance/screens/banks/frmBank_Account_Transfer.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"

namespace finance::test {
namespace {

using Move = banks::frmBank_Account_Transfer;

class MovementMoveTest : public BanksTest {
 public:
  void SetUp() override {
    BanksTest::SetUp();
    conn().execute(
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code) VALUES"
        " ('012377', '01237', '237', '7')");
    // A payable settled with a debit of 150.00 on BANCO1, with a cheque.
    payable_ = title(1, "150");
    post(1, payable_, kSettle, "150", kBank);
    moved_ = text("SELECT bamo_pkey FROM Bank_Account_Moviment");
    conn().execute_script(
        "UPDATE Bank_Account_Moviment SET bamo_chave_transf = 'TRANSF-1';"
        "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey) VALUES ('" +
        moved_ + "', 'CH1')");
  }
  static void choose(Move& d, const char* bank, int account = 0) {
    d.txtBank_Cod.SetFocus();
    d.txtBank_Cod.SetText(bank);
    d.user_key(ui::vbKeyReturn);
    d.cboAccount.SetListIndex(account);
  }
  std::string payable_, moved_;
};

TEST_F(MovementMoveTest, TheMovementAndWhatPointsToItMoveToTheOtherAccount) {
  host.on_modal<Move>([](Move& d) {
    EXPECT_EQ(d.panMovi_Bank_Code.Caption(), "001");
    EXPECT_EQ(d.panMovi_Bank_Valu.Caption(), "-R$ 150,00");
    choose(d, "1");  // BANCO1 itself, then BANCO2: both of bank 001
    d.cmdTransferir.user_click();
    EXPECT_TRUE(d.Visible());
    d.cboAccount.SetListIndex(1);
    d.cmdTransferir.user_click();
  });
  host.answer("A conta de destino deve ser diferente da conta de origem.", ui::vbOK);
  host.answer("Confirma transferência do movimento?", ui::vbYes);
  ASSERT_TRUE(banks::move_bank_movement(moved_));
  const std::string now = text("SELECT bamo_pkey FROM Bank_Account_Moviment");
  EXPECT_NE(now, moved_);
  EXPECT_EQ(text("SELECT bamo_bacc_fkey || ' ' || bamo_valu::numeric(9,2) || ' ' ||"
                 " bamo_sald::numeric(9,2) || ' ' || bamo_chave_transf || ' ' ||"
                 " to_char(bamo_data_refe, 'DD/MM') FROM Bank_Account_Moviment"),
            "BANCO2 -150.00 -150.00 TRANSF-1 10/03");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Moviment WHERE pamo_bamo_fkey = $1", now), 1);
  EXPECT_EQ(
      count("SELECT count(*) FROM Bank_Account_Moviment_Checks WHERE bach_bamo_fkey = $1", now), 1);
  EXPECT_EQ(engine().GetSaldo(kBank, 3), money("0"));
}

TEST_F(MovementMoveTest, AMissingMovementIsReportedAndNoDialogOpens) {
  host.answer("Não foi possível localizar o movimento na origem.", ui::vbOK);
  EXPECT_FALSE(banks::move_bank_movement("NENHUM"));
}

TEST_F(MovementMoveTest, TwoWorkstationsMovingOneMovementMoveItOnce) {
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    Move& d = Forms().renew<Move>();
    d.Show();
    if (!d.VoqLoad(moved_)) return 2;
    choose(d, "237");
    station.answer("Confirma transferência do movimento?", ui::vbYes);
    station.answer(ui::vbOK);  // the loser is told the movement is gone
    together();
    d.cmdTransferir.user_click();
    return d.Sucess() ? 0 : 1;
  });
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (std::vector<int>{0, 1}));
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 1);
  EXPECT_EQ(text("SELECT bamo_bacc_fkey FROM Bank_Account_Moviment"), "012377");
}

}  // namespace
}  // namespace finance::test
