// The credit-account form opened from its menu command: a party's balance credited or debited
// by hand, a customer's credit tied to money received on a company account with cheques, the
// checks before posting, and a debit checked again under the account's lock.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "finance/screens/finance_commands.h"
#include "finance/screens/settlement_desk/frmFinance_Credit.h"
#include "finance/tests/settlement_desk_fixture.h"
#include "platform/ui/constants.h"
#include "shell/commands/command_registry.h"

namespace finance::test {
namespace {

constexpr const char* kConfirm = "Confirma lançamento de crédito?";
constexpr const char* kDone = "Movimento lançado com sucesso.";
constexpr const char* kBelowZero =
    "O saldo final da conta de crédito não pode ser inferior a zero.";

class SettlementCreditAccountTest : public SettlementDeskTest {
 public:
  void SetUp() override {
    SettlementDeskTest::SetUp();
    conn().execute("UPDATE Customer SET cust_code = '000001', cust_desc = 'ACME LTDA'");
    conn().execute(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO DO"
        " BRASIL'), ('01002', '002', 'BANCO DOIS')");
  }
  // The form from its menu command, with the customer found by its code.
  frmFinance_Credit& open_form() {
    shell::CommandRegistry registry;
    add_finance_commands(registry);
    (*registry.find("CALL_Financ_Cred_Fin"))();
    frmFinance_Credit& f = Forms().get<frmFinance_Credit>();
    EXPECT_TRUE(f.Visible());
    f.perCliente.user_type("000001");
    f.user_key(ui::vbKeyReturn);
    EXPECT_EQ(f.m_Cust_Pkey, kCustomer);
    f.txtHistorico.SetText("AJUSTE");
    return f;
  }
  vb::Currency balance() {
    return amount(
        "SELECT coalesce(sum(bamo_valu), 0) FROM Bank_Account_Moviment m JOIN"
        " Bank_Account a ON a.bacc_pkey = m.bamo_bacc_fkey WHERE a.bacc_cust_fkey ="
        " '01000001'");
  }
  void post(frmFinance_Credit& f, const char* expected = kDone) {
    host.answer(kConfirm, ui::vbYes);
    host.answer(expected, ui::vbOK);
    f.cmdSalvar.user_click();
  }
};

TEST_F(SettlementCreditAccountTest, CreditThenDebitUpToTheBalance) {
  frmFinance_Credit& f = open_form();
  EXPECT_EQ(f.panSaldo.Caption(), "R$ 0,00");
  f.txtValor.SetText("50");
  EXPECT_EQ(f.panSaldoFinal.Caption(), "R$ 50,00");
  post(f);
  EXPECT_EQ(balance(), money("-50"));  // a customer's credit is a debit balance
  EXPECT_EQ(text("SELECT bamo_docu_numb FROM Bank_Account_Moviment"), "CRED MANUAL");
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account WHERE bacc_cust_fkey = '01000001' AND"
                  " bacc_type = '4'"),
            1);

  frmFinance_Credit& g = open_form();
  EXPECT_EQ(g.panSaldo.Caption(), "R$ 50,00");
  g.optDebito.user_click();
  g.txtValor.SetText("50,01");
  host.answer(kBelowZero, ui::vbOK);
  g.cmdSalvar.user_click();
  g.txtValor.SetText("50");
  post(g);
  EXPECT_EQ(balance(), money("0"));
}

TEST_F(SettlementCreditAccountTest, RefusalsWriteNothing) {
  struct Case {
    const char *value, *history, *message;
  } cases[] = {
      {"0,004", "AJUSTE", "O valor para crédito informado é inválido."},
      {"10", "  ", "Informe um histórico válido que identifique a operação no extrato."},
  };
  frmFinance_Credit& f = open_form();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    f.txtValor.SetText(c.value);
    f.txtHistorico.SetText(c.history);
    host.answer(c.message, ui::vbOK);
    f.cmdSalvar.user_click();
  }
  f.perCliente.ClearField();
  host.answer("Nenhum Cliente ou Fornecedor foi selecionado.", ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(bank_movements(), 0);
}

// Another workstation debits the same credit while the form is open: the balance is read again
// under the account's lock and the debit that would take it below zero is refused.
TEST_F(SettlementCreditAccountTest, ADebitSpentElsewhereMeanwhileIsRefused) {
  frmFinance_Credit& f = open_form();
  f.txtValor.SetText("100");
  post(f);
  frmFinance_Credit& g = open_form();
  g.optDebito.user_click();
  g.txtValor.SetText("80");
  Cls_FinanceMoviment other(conn());
  BankMovement b;
  b.bConciliado = true;
  b.sDataBase = vb::DateTime::from_parts(2026, 3, 15);
  b.sBacc_Fkey = g.m_Bacc_Credito;
  b.cValor = money("30");
  b.Natureza = 1;
  b.sHistorico = "OUTRA ESTAÇÃO";
  std::string key;
  ASSERT_TRUE(other.Add_Bank_Moviment(b, key));
  host.answer(kConfirm, ui::vbYes);
  host.answer(kBelowZero, ui::vbOK);
  g.cmdSalvar.user_click();
  EXPECT_TRUE(g.Visible());
  EXPECT_EQ(balance(), money("-70"));
}

TEST_F(SettlementCreditAccountTest, ACreditWithChequesMovesBothAccountsPerCheque) {
  conn().execute(
      "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_agenc, chec_cc, chec_docu_numb,"
      " chec_sacado, chec_valo, chec_stat) VALUES ('##1', '01237', '1234', '678901', '000123',"
      " 'FULANO', 30, 'AD'), ('##2', '01237', '1234', '678901', '000124', 'FULANO', 20, 'AD')");
  frmFinance_Credit& f = open_form();
  f.chkBanco.SetValue(1);
  EXPECT_TRUE(f.txtChequeCodBar.Enabled());
  f.txtChequeCodBar.user_type("<23712345<0180001234>123456789012:");
  f.txtChequeCodBar.user_type("<23712345<0180001244>123456789012:");
  EXPECT_EQ(f.m_Cheques, (std::vector<std::string>{"##1", "##2"}));
  EXPECT_EQ(f.txtValor.Text(), "50,00");
  EXPECT_TRUE(f.txtValor.Locked());
  host.answer(
      "Só é permitido atrelar cheques ao movimento de transferência caso a conta debitada esteja "
      "configurada como \"Conta Cheque (Apenas movimentos com Cheque)\".",
      ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(bank_movements(), 0);
  conn().execute("UPDATE Bank_Account SET bacc_apenas_cheque = 1 WHERE bacc_pkey = 'BANCO1'");
  post(f);
  EXPECT_EQ(balance(), money("-50"));
  EXPECT_EQ(amount("SELECT sum(bamo_valu) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey ="
                   " 'BANCO1' AND bamo_docu_numb = 'ADIANTAMENTO'"),
            money("50"));
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment_Checks"), 4);
  EXPECT_EQ(text("SELECT bamo_hist FROM Bank_Account_Moviment WHERE bamo_valu = -30"),
            "ADIANTAMENTO: [CHEQUE BCO:237|N°:000123|AG:1234] AJUSTE");
  // Clearing the link drops the cheques and frees the value.
  frmFinance_Credit& g = open_form();
  g.chkBanco.SetValue(1);
  g.txtChequeCodBar.user_type("<23712345<0180001234>123456789012:");
  g.chkBanco.SetValue(0);
  EXPECT_TRUE(g.m_Cheques.empty());
  EXPECT_FALSE(g.txtValor.Locked());
}

}  // namespace
}  // namespace finance::test
