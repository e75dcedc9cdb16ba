// The receivable and payable builders: the columns they write, what Update keeps, Load, the
// cost-centre shares, the totals they answer and codes taken by several workstations at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "core/session/session_context.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/testing/support.h"

namespace finance::test {
namespace {

using voq::test::error_of;

class TitleBuildersTest : public FinanceTest {
 protected:
  std::string tore(const std::string& column, const std::string& key) {
    return text("SELECT COALESCE(" + column +
                    "::text, '<NULL>') FROM Account_ToReceive WHERE"
                    " tore_pkey = $1",
                key);
  }
  std::string topa(const std::string& column, const std::string& key) {
    return text("SELECT COALESCE(" + column +
                    "::text, '<NULL>') FROM Account_ToPay WHERE"
                    " topa_pkey = $1",
                key);
  }
};

TEST_F(TitleBuildersTest, AReceivableIsWrittenFromItsFields) {
  conn().execute("INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000007', 'ACME')");
  Cls_FinanceMoviment fm = engine();
  Cls_FinanceMoviment_TORE& t = fm.Account_ToReceive;
  t.Mofi_Fkey = kIssue;
  t.ValorEmissao = money("99.99");
  t.Cust_Fkey = "01000007";
  t.Documento = "  NF 12  ";
  t.DataEmissao = "01/03/2026";
  t.DataVencimento = "31/03/2026";
  t.NumeroParcela = "1";
  t.Payment_Type_Fkey = "   ";
  t.Baixa_Bank_Fkey = "  ";
  t.Sequencia_Final = 0;
  std::string key;
  ASSERT_TRUE(t.Add(true, key));
  const struct {
    const char* column;
    const char* value;
  } cases[] = {
      {"tore_ente", "01"},
      {"tore_code", "000001"},
      {"tore_site", "001"},
      {"tore_docu_numb", "NF 12"},
      {"tore_cust_fkey", "01000007"},
      {"tore_sequ", "0001"},
      {"tore_sequ_final", "1"},
      {"tore_acpa_fkey", "<NULL>"},
      {"tore_baixa_bank_fkey", "  "},
      {"tore_regi_empl_fkey", "<NULL>"},
      {"tore_orig_due__date::date", "2026-03-31"},
      {"tore_prin_date::date", "1900-01-01"},
      {"tore_valu_liqu", "99.9900"},
      {"tore_stat", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tore(c.column, key), c.value) << c.column;
  EXPECT_TRUE(t.Pkey().empty());  // Add does not load
}

TEST_F(TitleBuildersTest, UpdateKeepsStatusLinksAndRebateUnlessTheCallerChangesThem) {
  const std::string key = title(2, "100");
  conn().execute(
      "UPDATE Account_ToReceive SET tore_stat = '42', tore_acer_fkey = 'AC1', tore_afpg_fkey ="
      " 'AF1', tore_oser_fkey = 'OS1', tore_rebate_percentual = 97.5 WHERE tore_pkey = $1",
      {key});
  {
    // A builder that loads and rewrites the title, as the title form does.
    Cls_FinanceMoviment fm = engine();
    ASSERT_TRUE(fm.Account_ToReceive.Load(key));
    fm.Account_ToReceive.Descricao = "NOVA";
    ASSERT_TRUE(fm.Account_ToReceive.Update(key));
    EXPECT_EQ(tore("tore_stat || tore_acer_fkey || tore_afpg_fkey || tore_oser_fkey ||"
                   " tore_rebate_percentual || tore_desc",
                   key),
              "42AC1AF1OS197.5000NOVA");
    fm.Account_ToReceive.Stde_Fkey = "3";
    fm.Account_ToReceive.Oser_Fkey = "OS2";
    ASSERT_TRUE(fm.Account_ToReceive.Update(key));
    EXPECT_EQ(tore("tore_stat || tore_oser_fkey || tore_acer_fkey", key), "3OS2AC1");
  }
  // A fresh builder that only rewrites a title keeps them too.
  Cls_FinanceMoviment fm = engine();
  fm.Account_ToReceive.Documento = "X";
  ASSERT_TRUE(fm.Account_ToReceive.Update(key));
  EXPECT_EQ(tore("tore_stat || tore_oser_fkey || tore_rebate_percentual", key), "3OS297.5000");
  EXPECT_EQ(tore("tore_site", key), "");  // Update does not apply the session's site
  EXPECT_FALSE(fm.Account_ToReceive.Load("NAOEXISTE"));
  EXPECT_EQ(fm.Account_ToReceive.Documento, "X");
}

TEST_F(TitleBuildersTest, APayableIsWrittenWithItsShares) {
  conn().execute("INSERT INTO Account (acco_pkey) VALUES ('A'), ('B')");
  Cls_FinanceMoviment fm = engine();
  Cls_FinanceMoviment_TOPA& p = fm.Account_ToPay;
  p.Mofi_Fkey = kIssue;
  p.ValorEmissao = money("300");
  p.Documento = std::string(25, '7');
  p.Descricao = std::string(130, 'd');
  p.Nota_Fkey = "NFE1";
  p.Add_Account("A", 33.3);
  p.Add_Account("B", 66.7);
  p.Add_Account("A", 50);
  std::string key;
  ASSERT_TRUE(p.Add(true, key));
  EXPECT_EQ(text("SELECT string_agg(toac_pkey || '=' || toac_percent, ',' ORDER BY toac_pkey) FROM"
                 " Account_ToPay_Account WHERE toac_topa_fkey = $1",
                 key),
            key + "A00033=33.3000," + key + "B00067=66.7000");
  EXPECT_EQ(
      topa("length(topa_docu_numb) || '/' || length(topa_desc) || '/' || topa_fiin_fkey", key),
      "20/120/NFE1");
  EXPECT_EQ(topa("topa_acco_fkey", key), "<NULL>");

  // Rewritten without a note: the stored note stays; an empty outgoing note is NULL.
  Cls_FinanceMoviment other = engine();
  other.Account_ToPay.Nota_Fiou_Pkey = "";
  ASSERT_TRUE(other.Account_ToPay.Update(key));
  EXPECT_EQ(topa("topa_fiin_fkey || '/' || COALESCE(topa_fiou_fkey, '<NULL>')", key),
            "NFE1/<NULL>");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Account"), 0);
  ASSERT_TRUE(other.Account_ToPay.Load(key));
  EXPECT_EQ(other.Account_ToPay.ValorLiquido(), money("300"));
}

TEST_F(TitleBuildersTest, AFailedPayableUpdateKeepsTheOldShares) {
  conn().execute("INSERT INTO Account (acco_pkey) VALUES ('A')");
  Cls_FinanceMoviment fm = engine();
  fm.Account_ToPay.Mofi_Fkey = kIssue;
  fm.Account_ToPay.Add_Account("A", 100);
  std::string key;
  ASSERT_TRUE(fm.Account_ToPay.Add(true, key));
  fm.Account_ToPay.Add_Account("SEM_CADASTRO", 10);  // refused by the cost-centre reference
  EXPECT_FALSE(error_of([&] { fm.Account_ToPay.Update(key); }).nothing());
  Marn_Generic::ResetTransactionState();
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Account WHERE toac_topa_fkey = $1", key), 1);
}

TEST_F(TitleBuildersTest, AnUnknownIssueCodeWritesNoTitle) {
  Cls_FinanceMoviment fm = engine();
  fm.Account_ToReceive.Mofi_Fkey = "019999";
  std::string key;
  EXPECT_EQ(error_of([&] { fm.Account_ToReceive.Add(true, key); }), vb::kInvalidProcedureCall);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 0);
}

TEST_F(TitleBuildersTest, InterestFineAndOpenTotals) {
  const std::string a = title(2, "100");
  post(2, a, kInterest, "3.339");
  post(2, a, kFine, "2");
  double fine = -1, interest = -1;
  engine().Account_ToReceive.Get_Valor_Juros_Multa(a, fine, interest);
  EXPECT_DOUBLE_EQ(interest, 3.33);
  EXPECT_DOUBLE_EQ(fine, 2);
  engine().Account_ToReceive.Get_Valor_Juros_Multa(title(2, "1"), fine, interest);
  EXPECT_EQ(fine + interest, 0);

  const std::string p = title(1, "50");
  post(1, p, kFine, "1.5");
  double pf = 0, pi = 0, pd = 0;
  engine().Account_ToPay.Get_Valor_Juros_Multa_Desconto(p, pf, pi, pd);
  EXPECT_DOUBLE_EQ(pf, 1.5);

  vb::Currency discounted;
  EXPECT_EQ(engine().Account_ToReceive.GetPendent_New("", discounted), money("104.33"));
}

TEST_F(TitleBuildersTest, WorkstationsAddingTitlesAtOnceTakeTheirOwnCodes) {
  std::mutex m;
  std::set<std::string> keys;
  run_on_workstations(4, [&](int, db::Connection& c) {
    for (int i = 0; i < 5; ++i) {
      Cls_FinanceMoviment fm(c);
      fm.Account_ToPay.Mofi_Fkey = kIssue;
      fm.Account_ToPay.Filial("001");
      std::string key;
      fm.Account_ToPay.Add(true, key);
      std::lock_guard<std::mutex> lock(m);
      keys.insert(key);
    }
  });
  EXPECT_EQ(keys.size(), 20u);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay"), 20);
}

}  // namespace
}  // namespace finance::test
