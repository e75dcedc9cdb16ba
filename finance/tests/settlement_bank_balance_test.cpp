// The running balances a bank movement leaves on its account, whether it is posted after every
// other movement (its own balances only) or before a later one (the account recomputed): the
// same rows a full recalculation of the account gives.
#include <gtest/gtest.h>

#include "finance/tests/finance_test_fixture.h"
#include "platform/db/connection.h"

namespace finance::test {
namespace {

class SettlementBankBalanceTest : public FinanceTest {
 public:
  void move(const char* value, int nature, bool reconciled, vb::DateTime date) {
    Cls_FinanceMoviment fm = engine();
    BankMovement b;
    b.bConciliado = reconciled;
    b.sDataBase = date;
    b.sBacc_Fkey = kBank;
    b.cValor = money(value);
    b.Natureza = nature;
    b.sHistorico = "MOVIMENTO";
    std::string key;
    ASSERT_TRUE(fm.Add_Bank_Moviment(b, key));
  }
  // Every movement's balances and day order, in the account's order.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (db::Recordset rs = conn().open(
             "SELECT bamo_pkey || ' ' || bamo_sald || ' ' || coalesce(bamo_sald_conc::text, '-')"
             " || ' ' || coalesce(bamo_sald_notc::text, '-') || ' ' || bamo_sequ_refe FROM"
             " Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 ORDER BY bamo_data_refe,"
             " bamo_sequ_refe, bamo_pkey",
             {kBank});
         !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
};

TEST_F(SettlementBankBalanceTest, BalancesMatchAFullRecalculationInEveryOrder) {
  const auto day = [](int d, int h = 0) { return vb::DateTime::from_parts(2026, 3, d, h, 0, 0); };
  move("100", 1, true, day(10));
  move("30", 2, true, day(10));
  move("50", 1, false, day(20));  // ahead of today: stays open, dated by its day
  move("20", 1, true, day(12));   // before a later movement
  move("5", 2, true, day(12));
  move("70", 1, true, day(9));  // before every other
  move("8", 1, true, day(21));
  const std::vector<std::string> posted = rows();
  EXPECT_EQ(engine().GetSaldo(kBank, 3), money("213"));
  EXPECT_EQ(engine().GetSaldo(kBank, 1), money("163"));
  ASSERT_TRUE(engine().RecalculaSaldo(kBank, vb::DateTime::from_parts(2026, 1, 1)));
  EXPECT_EQ(rows(), posted);
}

}  // namespace
}  // namespace finance::test
