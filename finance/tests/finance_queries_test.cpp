// Credit accounts, the finance questions, history templates, the day log and card rebates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/vb/error.h"

namespace finance::test {
namespace {

using vb::DateTime;

class FinanceQueriesTest : public FinanceTest {};

TEST_F(FinanceQueriesTest, ACreditAccountIsOpenedOnceAndItsReconciledBalanceRead) {
  Cls_FinanceMoviment fm = engine();
  const std::string key = fm.Abrir_Conta_Credito("01000042", "01000099");
  EXPECT_EQ(key, "01001CL000042");
  EXPECT_EQ(fm.Abrir_Conta_Credito("01000042", ""), key);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account WHERE bacc_type = '4' AND bacc_code ="
                  " 'CL000042' AND bacc_owne_name = 'CRÉDITO' AND bacc_cust_fkey = '01000042'"
                  " AND bacc_dist_fkey IS NULL"),
            1);
  BankMovement b;
  b.bConciliado = true;
  b.sDataBase = DateTime::from_parts(2026, 3, 1);
  b.sBacc_Fkey = key;
  b.cValor = money("75.5");
  std::string movement;
  ASSERT_TRUE(fm.Add_Bank_Moviment(b, movement));
  std::string account = "x";
  EXPECT_DOUBLE_EQ(fm.GetSaldo_Credito("01000042", "", account), 75.5);
  EXPECT_EQ(account, key);
  EXPECT_EQ(fm.GetSaldo_Credito("", "01000001", account), 0);
  EXPECT_EQ(account, "");
}

TEST_F(FinanceQueriesTest, TheNextBatchIsAboveEveryBatchOfBothNatures) {
  Cls_FinanceMoviment fm = engine();
  EXPECT_EQ(fm.GetNext_Lote(), 1);
  post(1, title(1, "10"), kSettle, "1", {}, 12);
  post(2, title(2, "10"), kSettle, "1", {}, 9);
  EXPECT_EQ(fm.GetNext_Lote(), 13);
}

TEST_F(FinanceQueriesTest, OpenTitlesAndHowLongOverdue) {
  conn().execute("INSERT INTO Customer (cust_pkey) VALUES ('01000001'), ('01000002')");
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_valu, tore_valu_liqu,"
      " tore_due__date) VALUES ('R1', '01000001', 10, 10, GETDATE()::date - 3), ('R2', '01000002',"
      " 10, 10, GETDATE()::date)");
  struct Case {
    const char* party;
    long tolerance;
    bool result, overdue;
  };
  const Case cases[] = {{"01000001", 5, false, true},
                        {"01000001", 3, true, true},
                        {"01000002", 0, true, false},
                        {"01000003", 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.party) + " " + std::to_string(c.tolerance));
    bool overdue = !c.overdue;
    EXPECT_EQ(engine().HasAccount_Pendent(2, c.party, overdue, c.tolerance), c.result);
    EXPECT_EQ(overdue, c.overdue);
  }
  bool overdue = false;
  EXPECT_THROW(engine().HasAccount_Pendent(3, "x", overdue, 0), vb::RuntimeError);
}

TEST_F(FinanceQueriesTest, AnInvoicesPositionLeavesOutItsRenegotiatedReplacements) {
  const std::string own = title(2, "100");
  const std::string replacement = title(2, "60");
  conn().execute("UPDATE Account_ToReceive SET tore_fiou_fkey = 'NF1'");
  conn().execute(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_old__tore_fkey, rere_new__tore_fkey)"
      " VALUES ($1, $2)",
      {own, replacement});
  post(2, own, kSettle, "100");
  vb::Currency issued, open;
  DateTime last;
  Cls_FinanceMoviment fm = engine();
  fm.Get_Account_Position("NF1", issued, open, last);
  EXPECT_EQ(issued, money("100"));
  EXPECT_EQ(open, vb::Currency());
  EXPECT_NE(last.year(), 1900);
  fm.Get_Account_Position("NF2", issued, open, last);
  EXPECT_EQ(last, DateTime::from_parts(1900, 1, 1));
}

TEST_F(FinanceQueriesTest, IsolatedPortfoliosAreSettledAlone) {
  conn().execute(
      "INSERT INTO Account_Position (acpo_pkey, acpo_agrupamento_isolado) VALUES ('ISO', 1),"
      " ('COM', 0);"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_acpo_fkey) VALUES ('A', 'ISO'), ('B', 'ISO'),"
      " ('C', 'COM'), ('D', NULL)");
  struct Case {
    std::vector<std::string> titles;
    bool allowed;
  };
  const Case cases[] = {{{"A", "B"}, true}, {{"A", "C"}, false}, {{"C", "D"}, true}};
  for (const Case& c : cases)
    EXPECT_EQ(engine().Validar_Carteira_Isolada(2, c.titles), c.allowed) << c.titles.size();
}

TEST_F(FinanceQueriesTest, PostDatedChequesOfACustomerCountOnce) {
  conn().execute("INSERT INTO Customer (cust_pkey) VALUES ('01000001')");
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey) VALUES ('R1', '01000001'),"
      " ('R2', '01000001');"
      "INSERT INTO Checks (chec_pkey, chec_valo, chec_cred_date) VALUES ('C1', 30, GETDATE()::date"
      " + 1), ('C2', 20, GETDATE()::date);"
      "INSERT INTO Checks_Account (chac_chec_fkey, chac_tore_fkey) VALUES ('C1', 'R1'), ('C1',"
      " 'R2'), ('C2', 'R1')");
  double total = 0;
  long n = 0;
  EXPECT_TRUE(engine().Get_Cheque_Predatado("01000001", total, n));
  EXPECT_DOUBLE_EQ(total, 30);
  EXPECT_EQ(n, 1);
}

TEST_F(FinanceQueriesTest, HistoriesFillTheirPlaceholdersOnce) {
  conn().execute("INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000001', ' ACME ')");
  const std::string key = title(2, "10");
  conn().execute(
      "UPDATE Account_ToReceive SET tore_docu_numb = 'NF9', tore_cust_fkey = '01000001';"
      "INSERT INTO historicos_financeiros (hifn_pkey, hifn_desc, hifn_complemento) VALUES"
      " ('01001', 'PAGTO @t_numero @T_NUMERO @SC_NOME', 'REF @MESANO @MESANO-1 @ANO @T_CHAVE')");
  Cls_FinanceMoviment fm = engine();
  fm.History.Natureza(2);
  fm.History.Titulo_Pkey(key);
  fm.History.GetHistorico("01001", "", 0, "", DateTime::from_parts(2024, 1, 15));
  const std::string code = key.substr(9) + "/" + key.substr(5, 4);
  EXPECT_EQ(fm.History.Complemento(), "REF 01/2024 12/2023 2024 " + code);
  EXPECT_EQ(fm.History.Historico(), "PAGTO NF9 @T_NUMERO ACME REF 01/2024 12/2023 2024 " + code);
  // A custom text is used as it is when no nature was ever set.
  Cls_FinanceMoviment fresh = engine();
  fresh.History.GetHistorico("01001", "", 0, "  @ANO  ", DateTime::from_parts(1900, 1, 1, 8));
  EXPECT_EQ(fresh.History.Historico(), "  @ANO  ");
  EXPECT_EQ(fresh.History.Complemento(), "");
  fresh.History.GetHistorico("", "NAOEXISTE", 1, "@T_CHAVE @ANO",
                             DateTime::from_parts(1900, 1, 1, 8));
  EXPECT_EQ(fresh.History.Historico(), "/ 1900");
}

TEST_F(FinanceQueriesTest, TheDayLogCarriesTheWorkstationsCashDesk) {
  conn().execute(
      "INSERT INTO Cashdesk_Account_Specific (csac_pkey, csac_desc, csac_bacc_fkey, "
      "csac_comp_name) VALUES ('CX1', 'CAIXA', 'BANCO1',"
      " 'ESTACAO1')");
  Cls_FinanceMoviment fm = engine();
  EXPECT_TRUE(fm.Invoice_History.Add_ToReceive("T1", "  NF1  ", true, " 1 "));
  Session().Computer = "OUTRA";
  EXPECT_TRUE(fm.Invoice_History.Add_ToReceive("T2", "", false, "  "));
  EXPECT_TRUE(fm.Invoice_History.Add_ToPay("P1"));
  EXPECT_EQ(text("SELECT string_agg(format('%s|%s|%s|%s|%s|%s', invd_fiou_fkey, invd_tore_fkey,"
                 " invd_topa_fkey, invd_pay_carteira, invd_seri, invd_csac_fkey), ',' ORDER BY"
                 " COALESCE(invd_tore_fkey, invd_topa_fkey)) FROM Invoice_Moviment_Day"),
            "||P1|0||,NF1|T1||1| 1 |CX1,|T2||0||");
}

TEST_F(FinanceQueriesTest, CardRebatesMatchTypeBrandAndInstalmentsExactly) {
  Cls_FinanceMoviment fm = engine();
  Cls_FinanceMoviment_TORE& t = fm.Account_ToReceive;
  EXPECT_EQ(t.Pegar_Percentual_Rebate_1("X", ""), 0);
  EXPECT_EQ(t.Pegar_Percentual_Rebate_2("K", "V", 3), 100);
  conn().execute(
      "INSERT INTO Account_Payment_Type (acpa_pkey) VALUES ('K'), ('L');"
      "INSERT INTO Account_Payment_Type_Restr (acptr_acpa_fkey, acptr_crca_pkey,"
      " acptr_restricao_qtde, acptr_percentual_rebate) VALUES ('K', 'V', 3, 97.456), ('K', NULL,"
      " 3, 98)");
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_acpa_fkey, tore_crca_fkey,"
      " tore_sequ_final) VALUES ('T1', 'NF1', 'K', 'V', 1), ('T2', 'NF1', 'K', 'V', 1), ('T3',"
      " 'NF1', 'K', NULL, 1), ('T4', 'NF1', 'L', NULL, 7), ('T5', 'NF2', 'K', 'V', 2)");
  std::string note = "NF1";
  t.Calcular_Rebate_Nota(note);
  EXPECT_EQ(text("SELECT string_agg(tore_pkey || ':' || tore_sequ_final || ':' ||"
                 " tore_rebate_percentual::numeric(9,2), ',' ORDER BY tore_pkey) FROM"
                 " Account_ToReceive WHERE tore_fiou_fkey = 'NF1'"),
            "T1:3:97.45,T2:3:97.45,T3:3:98.00,T4:1:100.00");
  EXPECT_EQ(t.Pegar_Percentual_Rebate_1("T5", ""), 100);
  EXPECT_EQ(t.Pegar_Percentual_Rebate_1("", ""), 0);
  EXPECT_EQ(t.Pegar_Percentual_Rebate_2("", "V", 3), 100);
}

}  // namespace
}  // namespace finance::test
