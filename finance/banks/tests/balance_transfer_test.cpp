// The balance transfer between two bank accounts through the headless Host: one reconciled
// pair sharing a transfer key, the problems listed together, the typed value cut to two
// decimals, one pair per bound cheque from a cheque-only account with the cheque's bank and
// number in the history, a cheque chosen twice posted once, and nothing left when a leg fails.
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "finance/banks/frmBank_Transfer.h"
#include "finance/banks/tests/banks_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "security/pending/PendingDialog.h"
#include "security/rights/Cls_Security.h"
#include "security/tests/listed_pending_items.h"

namespace finance::test {
namespace {

using banks::frmBank_Transfer;

class BalanceTransferTest : public BanksTest {
 public:
  void SetUp() override {
    BanksTest::SetUp();
    conn().execute_script(
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code,"
        " bacc_owne_name, bacc_apenas_cheque) VALUES ('CUSTODIA', '01237', '237', '9',"
        " 'CHEQUES EM CUSTÓDIA', 1);"
        "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_agenc, chec_docu_numb, chec_sacado,"
        " chec_valo, chec_stat) VALUES ('CH1', '01237', '1234', '000123', 'JOÃO', 100, 'AD'),"
        " ('CH2', '01001', '55', '000777', 'MARIA', 250, 'AD')");
  }
  frmBank_Transfer& open() {
    frmBank_Transfer& f = Forms().renew<frmBank_Transfer>();
    f.Show();
    return f;
  }
  static void accounts(frmBank_Transfer& f, const char* from, const char* to) {
    f.cboBank_Account_Origem.SetListIndex(ui::find_key(f.cboBank_Account_Origem, from));
    f.cboBank_Account_Destino.SetListIndex(ui::find_key(f.cboBank_Account_Destino, to));
  }
  void find(frmBank_Transfer& f, const char* bank, const char* number) {
    f.perBanco.SetCode(bank);
    f.perBanco.RaiseLookup(ui::kLookupCode);
    f.txtNumero.SetText(number);
    f.cmdBuscar_Cheque_Click();
  }
  std::string legs() {
    return text(
        "SELECT string_agg(bamo_bacc_fkey || ' ' || bamo_valu::numeric(9,2) || ' ' || bamo_conc"
        " || ' ' || bamo_hist, ', ' ORDER BY bamo_chave_transf, bamo_valu) FROM"
        " Bank_Account_Moviment");
  }
};

TEST_F(BalanceTransferTest, APairOfReconciledLegsSharesOneTransferKeyAndTheValueIsCut) {
  frmBank_Transfer& f = open();
  accounts(f, kBank, kOtherBank);
  f.txtValor.SetText("1.234,567");
  f.txtMemo.SetText(" APLICAÇÃO ");
  host.answer("Transferência efetuada com sucesso!", ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(legs(), "BANCO1 -1234.56 1 APLICAÇÃO, BANCO2 1234.56 1 APLICAÇÃO");
  EXPECT_EQ(count("SELECT count(DISTINCT bamo_chave_transf) FROM Bank_Account_Moviment WHERE"
                  " bamo_chave_transf IS NOT NULL"),
            1);
  EXPECT_EQ(f.cboBank_Account_Origem.ListIndex(), -1);  // ready for the next one
}

TEST_F(BalanceTransferTest, TheProblemsAreListedTogetherAndNothingIsPosted) {
  std::vector<std::string> shown;
  auto saved = security::set_pending_dialog_factory(
      [&shown] { return std::make_unique<security_test::ListedItems>(shown); });
  frmBank_Transfer& f = open();
  f.cmdOk_Click();
  security::set_pending_dialog_factory(std::move(saved));
  EXPECT_EQ(shown, (std::vector<std::string>{"A conta de origem não foi especificada.",
                                             "A conta de destino não foi especificada.",
                                             "A conta de origem e destino não podem ser iguais.",
                                             "O campo histórico não foi preenchido.",
                                             "O valor movimentado precisa ser superior a zero."}));
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);
}

TEST_F(BalanceTransferTest, EachBoundChequeGetsItsOwnPairOnceAndIsCompensated) {
  frmBank_Transfer& f = open();
  accounts(f, "CUSTODIA", kBank);
  find(f, "237", "123");
  find(f, "1", "777");
  find(f, "237", "123");  // the same cheque again
  EXPECT_EQ(f.colCheques().size(), 2u);
  EXPECT_EQ(f.txtValor.Text(), "350,00");
  EXPECT_TRUE(f.txtValor.Locked());
  f.chkHistorico_Cheque.SetValue(1);
  f.txtMemo.SetText("DEPÓSITO");
  host.answer("Transferência efetuada com sucesso!", ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 4);
  EXPECT_EQ(count("SELECT count(DISTINCT bamo_chave_transf) FROM Bank_Account_Moviment"), 2);
  EXPECT_EQ(text("SELECT string_agg(DISTINCT bamo_hist, ' / ') FROM Bank_Account_Moviment"),
            "[CHEQUE BCO:001|N°:000777|AG:55] DEPÓSITO / [CHEQUE BCO:237|N°:000123|AG:1234] "
            "DEPÓSITO");
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment_Checks"), 4);
  EXPECT_EQ(text("SELECT string_agg(chec_stat, ',' ORDER BY chec_pkey) FROM Checks"), "CP,CP");
  EXPECT_EQ(engine().GetSaldo(kBank, 3), money("350"));
}

TEST_F(BalanceTransferTest, ChequesNeedACheckOnlyOriginAndAFailedLegLeavesNothing) {
  frmBank_Transfer& f = open();
  accounts(f, kOtherBank, kBank);
  find(f, "237", "123");
  f.txtMemo.SetText("X");
  host.answer(
      "Só é permitido atrelar cheques ao movimento de transferência caso a conta debitada esteja "
      "configurada como \"Conta Cheque (Apenas movimentos com Cheque)\".",
      ui::vbOK);
  f.cmdOk_Click();

  conn().execute(
      "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.bamo_valu > 0"
      " THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER refuse BEFORE INSERT ON Bank_Account_Moviment FOR EACH ROW EXECUTE"
      " FUNCTION refuse()");
  accounts(f, "CUSTODIA", kBank);
  host.answer("Não foi possível efetuar a transferência!", ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = 'CH1'"), "AD");
}

}  // namespace
}  // namespace finance::test
