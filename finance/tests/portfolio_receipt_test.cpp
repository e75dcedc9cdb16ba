// The portfolio receipt: lines that add up to the titles exactly become new titles linked to
// the old ones, those due today settled through the cash account, the old titles settled with
// the renegotiation code; refusals before posting, and a failure that leaves nothing behind.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/dialogs/receipt_entries.h"
#include "finance/screens/dialogs/frmAccount_Down.h"
#include "finance/tests/portfolio_test_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace finance::test {
namespace {

constexpr const char* kConfirm = "Confirma processo de baixa ?";

class PortfolioReceiptTest : public PortfolioTest {
 public:
  void SetUp() override {
    PortfolioTest::SetUp();
    old_ = receivable({"100", "01000001", kPortfolio, "000123/1"});
  }
  void TearDown() override {
    dialogs::cheque_entry() = nullptr;
    dialogs::card_entry() = nullptr;
    PortfolioTest::TearDown();
  }

  frmAccount_Down& open() {
    frmAccount_Down& d = Forms().renew<frmAccount_Down>();
    d.Load();
    d.Add_Account(old_);
    d.Show();
    d.chkRecibo.SetValue(0);
    return d;
  }
  void line(frmAccount_Down& d, const char* value, const char* payment_name) {
    d.cmdAdd.user_click();
    const int r = d.voqGrid.Rows() - 1;
    ASSERT_TRUE(d.voqGrid.user_edit(r, frmAccount_Down::kValue, value));
    ASSERT_TRUE(d.voqGrid.user_edit(r, frmAccount_Down::kPayment, payment_name));
  }
  long long titles() { return count("SELECT count(*) FROM Account_ToReceive"); }

  ui_test::TestHost host;
  std::string old_;
};

TEST_F(PortfolioReceiptTest, CashTodayAndAChequeAheadReplaceTheTitle) {
  dialogs::cheque_entry() = [](const dialogs::ChequeRequest& r) {
    EXPECT_EQ(r.value, money("40"));
    EXPECT_FALSE(r.fixed_day);
    return dialogs::ChequeData{
        "001", "1234", "000777", "ACME", vb::DateTime::from_parts(2026, 4, 14), r.value};
  };
  frmAccount_Down& d = open();
  line(d, "60", "DINHEIRO");
  line(d, "40", "CHEQUE PRÉ");
  EXPECT_EQ(d.voqGrid.TextMatrix(1, frmAccount_Down::kDocument), "000123/1-R1");
  EXPECT_EQ(d.voqGrid.TextMatrix(2, frmAccount_Down::kValue), "40,00");
  EXPECT_EQ(d.panSaldo.Caption(), "0,00");
  host.answer(kConfirm, ui::vbYes);
  host.answer("Recebimento em carteira efetuado com sucesso!", ui::vbOK);
  d.cmdRenegociar.user_click();

  EXPECT_EQ(amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", old_),
            vb::Currency());
  EXPECT_EQ(text("SELECT remo_mofi_fkey FROM Account_ToReceive_Moviment WHERE remo_tore_fkey ="
                 " $1 ORDER BY remo_sequ DESC LIMIT 1",
                 old_),
            kRenegotiation);
  // -R1: 60 due today, settled into the cash account; -R2: 40 due with the cheque, open.
  EXPECT_EQ(text("SELECT string_agg(tore_docu_numb || ' ' || tore_valu_liqu::numeric(10,2) ||"
                 " ' ' || to_char(tore_due__date, 'DD/MM'), '; ' ORDER BY tore_docu_numb) FROM"
                 " Account_ToReceive WHERE tore_pkey <> $1",
                 old_),
            "000123/1-R1 0.00 15/03; 000123/1-R2 40.00 14/04");
  EXPECT_EQ(engine().GetSaldo(kBank, 3), money("60"));
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Renegotiation WHERE"
                  " rere_old__tore_fkey = $1",
                  old_),
            2);
  EXPECT_EQ(text("SELECT t.tore_docu_numb FROM Checks c JOIN Checks_Account a ON"
                 " a.chac_chec_fkey = c.chec_pkey JOIN Account_ToReceive t ON t.tore_pkey ="
                 " a.chac_tore_fkey WHERE c.chec_docu_numb = '000777' AND c.chec_stat = 'AD'"),
            "000123/1-R2");
  EXPECT_FALSE(d.Visible());
}

TEST_F(PortfolioReceiptTest, LinesMustAddUpToTheTitles) {
  struct Case {
    const char* value;
    const char* message;
  };
  frmAccount_Down& d = open();
  line(d, "0", "DINHEIRO");
  for (const Case& c : {Case{"99,99",
                             "Existe saldo pendente. Lance o valore faltante e tente"
                             " novamente."},
                        Case{"100,01", "Os valores lançados superam o limite da parcela."}}) {
    ASSERT_TRUE(d.voqGrid.user_edit(1, frmAccount_Down::kValue, c.value));
    host.answer(c.message, ui::vbOK);
    d.cmdRenegociar.user_click();
  }
  EXPECT_FALSE(d.voqGrid.user_edit(1, frmAccount_Down::kValue, "cem"));
  EXPECT_EQ(d.voqGrid.TextMatrix(1, frmAccount_Down::kValue), "100,01");
  ASSERT_TRUE(d.voqGrid.user_edit(1, frmAccount_Down::kValue, "100"));
  ASSERT_TRUE(d.voqGrid.user_edit(1, frmAccount_Down::kDocument, "  "));
  host.answer("Um ou mais \"Número de documento\" não foi preenchido.", ui::vbOK);
  d.cmdRenegociar.user_click();
  EXPECT_EQ(titles(), 1);
  frmAccount_Down& fresh = Forms().renew<frmAccount_Down>();
  fresh.Load();
  EXPECT_THROW(fresh.Add_Account("NO SUCH TITLE"), vb::RuntimeError);
}

TEST_F(PortfolioReceiptTest, AFailureOrAnAbandonedChequeLeavesNothingBehind) {
  // The cheque given up: nothing is posted.
  dialogs::cheque_entry() = [](const dialogs::ChequeRequest&) {
    return std::optional<dialogs::ChequeData>();
  };
  frmAccount_Down& d = open();
  line(d, "60", "DINHEIRO");
  line(d, "40", "CHEQUE PRÉ");
  host.answer(kConfirm, ui::vbYes);
  host.answer("Você precisa cadastrar todos os cheques citados para concluir o processo.",
              ui::vbOK);
  d.cmdRenegociar.user_click();
  EXPECT_EQ(titles(), 1);

  // The settlement code missing after the first line and its cheque were posted: all undone.
  dialogs::cheque_entry() = [](const dialogs::ChequeRequest& r) {
    return dialogs::ChequeData{"001",  "1", "000888", "", vb::DateTime::from_parts(2026, 3, 25),
                               r.value};
  };
  Marn_Generic::SaveSetting("SELLER_CODFIN_QUIT_DUP_AV", "S", "019999", "QUITAÇÃO", "FINANCEIRO");
  d.cmdReset.user_click();
  line(d, "40", "CHEQUE PRÉ");
  line(d, "60", "DINHEIRO");
  host.answer(kConfirm, ui::vbYes);
  host.answer(
      "Ocorreram problemas durante tentativa de efetuar baixa por recebimento em carteira. "
      "Contacte o suporte técnico.",
      ui::vbOK);
  d.cmdRenegociar.user_click();
  EXPECT_EQ(titles(), 1);
  EXPECT_EQ(count("SELECT count(*) FROM Checks"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);
  EXPECT_EQ(amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", old_),
            money("100"));
  EXPECT_TRUE(d.Visible());
}

TEST_F(PortfolioReceiptTest, AFeeIsPostedBeforeTheLineIsSettled) {
  frmAccount_Down& d = open();
  line(d, "100", "DINHEIRO COM TAXA");
  host.answer(kConfirm, ui::vbYes);
  host.answer(ui::vbOK);
  d.cmdRenegociar.user_click();
  const std::string key =
      text("SELECT tore_pkey FROM Account_ToReceive WHERE tore_pkey <> $1", old_);
  EXPECT_EQ(text("SELECT string_agg(remo_mofi_fkey || ' ' || remo_valu::numeric(10,2), '; '"
                 " ORDER BY remo_sequ) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1",
                 key),
            "010001 100.00; 010009 2.50; 010002 97.50");
  EXPECT_EQ(engine().GetSaldo(kBank, 3), money("97.5"));
}

}  // namespace
}  // namespace finance::test
