// Settling one title by granting its value as credit to its party, and reversing such a grant:
// the movements on the company account and the party's credit account, the two title movements
// under one batch number, the title's adjustments, the checks before posting and a title
// changed by another workstation while the form is open.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "finance/screens/settlement_desk/credit_grant_form.h"
#include "finance/screens/settlement_desk/settlement_entries.h"
#include "finance/tests/settlement_desk_fixture.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"

namespace finance::test {
namespace {

constexpr const char* kCreditReversal = "010010";
constexpr const char* kSupplier = "01000777";

class SettlementCreditGrantTest : public SettlementDeskTest {
 public:
  void SetUp() override {
    SettlementDeskTest::SetUp();
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno,"
        " mofi_emissao, mofi_credito, mofi_stat) VALUES ('010010', '0010', 'ESTORNO CRÉDITO', 0,"
        " 1, 0, 0, false, 1, 0, 1, 0)");
    conn().execute(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO DO"
        " BRASIL'), ('01002', '002', 'BANCO DOIS')");
    conn().execute("INSERT INTO Distributor (dist_pkey, dist_alia) VALUES ($1, 'FORNECEDOR')",
                   {kSupplier});
  }
  std::string payable(const char* value) {
    const std::string key = title(1, value);
    conn().execute(
        "UPDATE Account_ToPay SET topa_dist_fkey = $2, topa_docu_numb = 'NFP1' WHERE"
        " topa_pkey = $1",
        {key, kSupplier});
    return key;
  }
  template <class F>
  F& grant(int nature, const std::string& key) {
    F& f = Forms().renew<F>();
    f.Natureza(nature);
    f.AddAccount(key);
    f.Show();
    f.cboHistorico.SetListIndex(0);
    f.txtHistorico.SetText("CRÉDITO AO CLIENTE");
    return f;
  }
  vb::Currency bank_value(const std::string& where) {
    return amount("SELECT sum(bamo_valu) FROM Bank_Account_Moviment WHERE " + where);
  }
};

TEST_F(SettlementCreditGrantTest, AGrantMovesBothAccountsAndTiesBothTitleMovementsInOneBatch) {
  struct Case {
    int nature;
    const char *company, *credit, *moves, *mofi, *lote;
  } cases[] = {
      {2, "400", "-400", "Account_ToReceive_Moviment", "remo_mofi_fkey", "remo_lote"},
      {1, "-400", "400", "Account_ToPay_Moviment", "pamo_mofi_fkey", "pamo_lote"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nature);
    const std::string t = c.nature == 2 ? receivable("1000", "NF1") : payable("1000");
    auto& f = grant<frmFinance_Baixa_Credito>(c.nature, t);
    EXPECT_EQ(f.lblNatureza.Caption(), c.nature == 2 ? "A Receber" : "A Pagar");
    EXPECT_EQ(f.txtValor.Text(), "1.000,00");
    EXPECT_EQ(vb::Right(f.cboBank_Account.List(0), 6), "BANCO1");
    f.txtValor.SetText("400,009");  // cut to 400,00
    host.answer("Confirma a concessão de crédito?", ui::vbYes);
    f.cmdBaixar.user_click();
    ASSERT_TRUE(f.Sucess);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(bank_value("bamo_bacc_fkey = 'BANCO1' AND bamo_hifn_fkey = '01001'"),
              money(c.company));
    const std::string credit_account = text(
        "SELECT bacc_pkey FROM Bank_Account WHERE bacc_cust_fkey IS NOT NULL OR bacc_dist_fkey IS"
        " NOT NULL");
    EXPECT_EQ(bank_value("bamo_bacc_fkey = '" + credit_account + "' AND bamo_hifn_fkey IS NULL"),
              money(c.credit));
    const std::string moves = c.moves, mofi = c.mofi, lote = c.lote;
    EXPECT_EQ(count("SELECT count(DISTINCT " + lote + ") FROM " + moves + " WHERE " + mofi +
                    " IN ('010002', '010006') AND " + lote + "::text <> '0'"),
              1);
    EXPECT_EQ(text("SELECT " + std::string(c.nature == 2 ? "remo_memo" : "pamo_memo") + " FROM " +
                   moves + " WHERE " + mofi + " = '010006'"),
              "CRÉDITO AO CLIENTE");
    // The issue movement and the net value are lowered on top of the movements' factors.
    EXPECT_EQ(amount("SELECT sum(" + std::string(c.nature == 2 ? "remo_valu" : "pamo_valu") +
                     ") FROM " + moves + " WHERE " + mofi + " = '010001'"),
              money("600"));
    conn().execute("DELETE FROM Bank_Account_Moviment");
    conn().execute("DELETE FROM Bank_Account WHERE bacc_pkey = $1", {credit_account});
  }
}

TEST_F(SettlementCreditGrantTest, RefusalsWriteNothing) {
  struct Case {
    const char* value;
    bool account, history;
    int confirm;  // 0: not asked
    const char* message;
  } cases[] = {
      {"100", false, true, 0, "Informe a conta de origem."},
      {"100", true, false, 0, "Informe o histórico que identifica a operação no extrato bancário."},
      {"0", true, true, 0, "O valor informado é inválido."},
      {"0,004", true, true, 0, "O valor informado é inválido."},
      {"1.000,01", true, true, 0,
       "O valor informado não pode ser superior ao valor líquido do título."},
      {"1000", true, true, ui::vbNo, nullptr},
  };
  const std::string t = receivable("1000", "NF1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto& f = grant<frmFinance_Baixa_Credito>(2, t);
    if (!c.account) f.cboBank_Account.SetListIndex(-1);
    if (!c.history) f.txtHistorico.SetText("  ");
    f.txtValor.SetText(c.value);
    if (c.message) host.answer(c.message, ui::vbOK);
    if (c.confirm) host.answer("Confirma a concessão de crédito?", c.confirm);
    f.cmdBaixar.user_click();
    EXPECT_FALSE(f.Sucess);
    EXPECT_TRUE(f.Visible());
  }
  EXPECT_EQ(bank_movements(), 0);
  EXPECT_EQ(net(t), money("1000"));
}

// Another workstation settles part of the title while the form is open: the value is checked
// again under the title's lock, so the grant cannot pass the net value left.
TEST_F(SettlementCreditGrantTest, ATitleSettledElsewhereMeanwhileIsCheckedAgain) {
  const std::string t = receivable("1000", "NF1");
  auto& f = grant<frmFinance_Baixa_Credito>(2, t);
  Cls_FinanceMoviment other(conn());
  TitleMovement m;
  m.MovimentType = 2;
  m.FinanceCode = kSettle;
  m.AccountPkey = t;
  m.Value = money("300");
  ASSERT_TRUE(other.Add_Account_Moviment(m));
  host.answer("Confirma a concessão de crédito?", ui::vbYes);
  host.answer("O valor informado não pode ser superior ao valor líquido do título.", ui::vbOK);
  f.cmdBaixar.user_click();
  EXPECT_FALSE(f.Sucess);
  EXPECT_EQ(bank_movements(), 0);
  f.txtValor.SetText("700");
  host.answer("Confirma a concessão de crédito?", ui::vbYes);
  f.cmdBaixar.user_click();
  EXPECT_TRUE(f.Sucess);
}

TEST_F(SettlementCreditGrantTest, AReversalIsLimitedByThePendingCreditAndTurnsTheDirections) {
  const std::string t = receivable("1000", "NF1");
  post(2, t, kCredit, "100");
  post(2, t, kCredit, "30");
  post(2, t, kCreditReversal, "50");
  post(2, t, kSettle, "10");  // no credit flag: does not count
  auto& f = grant<frmFinance_Baixa_Credito_Estorno>(2, t);
  EXPECT_EQ(f.m_Credito_Pendente, money("80"));
  EXPECT_EQ(f.panValorPendente.Caption(), "R$ 80,00");
  EXPECT_EQ(f.m_Mofi_Baixa, kReverse);
  const vb::Currency net_before = net(t);
  // The starting value is the title's net value, above the pending credit.
  host.answer("O valor informado não pode ser superior ao valor de crédito pendente.", ui::vbOK);
  f.cmdBaixar.user_click();
  EXPECT_FALSE(f.Sucess);
  f.txtValor.SetText("80");
  host.answer("Confirma o estorno de concessão de crédito?", ui::vbYes);
  f.cmdBaixar.user_click();
  ASSERT_TRUE(f.Sucess);
  EXPECT_EQ(bank_value("bamo_bacc_fkey = 'BANCO1'"), money("-80"));
  EXPECT_EQ(bank_value("bamo_bacc_fkey <> 'BANCO1'"), money("80"));
  EXPECT_EQ(text("SELECT remo_memo FROM Account_ToReceive_Moviment WHERE remo_mofi_fkey = $1"
                 " AND remo_bamo_fkey IS NOT NULL",
                 kReverse),
            "ESTORNO DE CONCESSÃO DE CRÉDITO");
  // The issue movement keeps its value; the net value is lowered beyond the types' factors
  // (plain reversal +80, credit reversal +80, then -80).
  EXPECT_EQ(amount("SELECT remo_valu FROM Account_ToReceive_Moviment WHERE remo_mofi_fkey ="
                   " '010001'"),
            money("1000"));
  EXPECT_EQ(net(t), net_before + money("80"));
  Forms().unload<frmFinance_Baixa_Credito_Estorno>();
  EXPECT_EQ(grant<frmFinance_Baixa_Credito_Estorno>(2, t).m_Credito_Pendente, money("0"));
}

TEST_F(SettlementCreditGrantTest, MissingCreditTypeDisablesPosting) {
  conn().execute("UPDATE Moviment_Finance_Type SET mofi_credito = 0 WHERE mofi_estorno = 0");
  host.answer(
      "Para utilizar esse recurso é necessário que um movimento de concessão de crédito esteja "
      "configurado no sistema.",
      ui::vbOK);
  auto& f = grant<frmFinance_Baixa_Credito>(2, receivable("10", "NF1"));
  EXPECT_FALSE(f.cmdBaixar.Enabled());
}

}  // namespace
}  // namespace finance::test
