// The balance transfer between two bank accounts through the headless Host: one reconciled
// pair sharing a transfer key, the problems listed together, the typed value cut to two
// decimals, one pair per bound cheque from a cheque-only account with the cheque's bank and
// number in the history, a cheque chosen twice posted once, and nothing left when a leg fails.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/banks/tests/banks_fixture.h"
#include "finance/cheques/cheque_return.h"
#include "finance/screens/banks/frmBank_Transfer.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "security/pending/PendingDialog.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/record_rights.h"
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
    grant_form_rights({"MNU_FINANC_TRANSFERENCIA", "frmBank_Transfer"});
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

// The right is asked when "&Lançar" posts, whatever opened the form: with the view right
// alone nothing is posted, and opened from the bank statement the statement's right counts.
TEST_F(BalanceTransferTest, PostingNeedsTheInsertRightOfTheFormThatOpenedIt) {
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'H'");
  for (const char* form : {"frmBank_Transfer", "frmBank_Conciliation"}) {
    SCOPED_TRACE(form);
    frmBank_Transfer& f = open();
    f.set_rights_form(form);
    accounts(f, kBank, kOtherBank);
    f.txtValor.SetText("10");
    f.txtMemo.SetText("APLICAÇÃO");
    host.answer(security::kAccessDeniedText, ui::vbOK);
    f.cmdOk_Click();
    EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);
  }
  grant_form_rights({"MNU_FINANC_EXTRATO", "frmBank_Conciliation", "I"});
  frmBank_Transfer& f = open();
  f.set_rights_form("frmBank_Conciliation");
  accounts(f, kBank, kOtherBank);
  f.txtValor.SetText("10");
  f.txtMemo.SetText("APLICAÇÃO");
  host.answer("Transferência efetuada com sucesso!", ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 2);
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

// A cheque received into custody against a customer's title, to be returned and deposited.
class ReturnedChequeTransferTest : public BalanceTransferTest {
 public:
  void SetUp() override {
    BalanceTransferTest::SetUp();
    conn().execute_script(
        "UPDATE Bank_Account SET bacc_apenas_cheque = 1 WHERE bacc_pkey = 'BANCO1';"
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01237', '237', 'BRADESCO')"
        " ON CONFLICT DO NOTHING;"
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_alia) VALUES ('01000001', 'Acme Ltda',"
        " 'ACME') ON CONFLICT DO NOTHING;"
        "UPDATE VOQ_Setting SET sett_valu = '01001' WHERE sett_pkey IN"
        " ('FINA_DEVO_CHEQUE_CAFL_TOPA', 'FINA_DEVO_CHEQUE_CAFL_TORE');"
        "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_agenc, chec_docu_numb, chec_sacado,"
        " chec_valo, chec_stat, chec_regi_date) VALUES ('##1', '01237', '1234', '000456',"
        " 'ACME', 100, 'AD', '2026-03-14')");
    first_ = title(2, "100");
    conn().execute("UPDATE Account_ToReceive SET tore_cust_fkey = '01000001' WHERE tore_pkey = $1",
                   {db::Value(first_)});
    settle_with_cheque(first_, kBank, "##1", "100");
  }
  // The deposit of the cheque from custody to the other bank, ready to be posted.
  frmBank_Transfer& deposit() {
    frmBank_Transfer& f = open();
    accounts(f, kBank, kOtherBank);
    find(f, "237", "456");
    f.txtMemo.SetText("DEPOSITO");
    return f;
  }
  std::string first_;
};

// One workstation returns the cheque while seven deposit it through the transfer screen at the
// same moment: whichever comes first, a returned cheque is never deposited, and the accounts and
// the reopened title end as a return and at most one deposit made one after the other leave
// them: nothing in custody or in the bank, the debt open again once.
TEST_F(ReturnedChequeTransferTest,
       AChequeReturnedWhileItIsDepositedIsNeverInTheBankAndTheDebtAtOnce) {
  const std::string& first = first_;
  std::vector<int> outcomes = voq::test::run_as_processes(8, [&](int i, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    if (i == 0) {
      together();
      return static_cast<int>(cheques::return_cheque("##1", "")) + 10;
    }
    frmBank_Transfer& f = deposit();
    station.answer(ui::vbOK);
    together();
    f.cmdOk_Click();
    const auto& shown = station.dialog_texts();
    return !shown.empty() && shown.back() == "Transferência efetuada com sucesso!" ? 1 : 0;
  });
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes.back(), 10 + static_cast<int>(cheques::ReturnOutcome::Returned));
  EXPECT_LE(outcomes[outcomes.size() - 2], 1);  // at most one deposit
  for (const char* account : {kBank, kOtherBank})
    EXPECT_EQ(text("SELECT coalesce(sum(bamo_valu), 0)::numeric(19,2)::text FROM"
                   " Bank_Account_Moviment WHERE bamo_bacc_fkey = $1",
                   account),
              "0.00")
        << account;
  EXPECT_EQ(text("SELECT chec_stat FROM Checks WHERE chec_pkey = '##1'"), "DV");
  EXPECT_EQ(text("SELECT string_agg(tore_valu_liqu::numeric(19,2)::text, ',') FROM"
                 " Account_ToReceive WHERE tore_pkey <> $1",
                 first),
            "100.00");

  // Returned, it is not deposited afterwards either.
  frmBank_Transfer& f = deposit();
  const long long movements = count("SELECT count(*) FROM Bank_Account_Moviment");
  host.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(host.dialog_texts().back(),
            "O cheque 000456 foi devolvido e a dívida que ele pagava foi reaberta: não pode ser "
            "depositado nem transferido. A transferência não foi efetuada.");
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), movements);
}

}  // namespace
}  // namespace finance::test
