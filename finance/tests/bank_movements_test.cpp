// Bank movements: the daily series, the reference order and dates, the three running balances,
// cheque statuses, reading a balance at a date and recalculating; postings on two accounts
// never wait on each other.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "finance/tests/finance_test_fixture.h"
#include "platform/db/connection.h"

namespace finance::test {
namespace {

using vb::DateTime;

class BankMovementsTest : public FinanceTest {
 protected:
  std::string add(const DateTime& base, const char* value, int nature = 1, bool reconciled = false,
                  const char* account = kBank, bool recalc = true) {
    BankMovement b;
    b.bConciliado = reconciled;
    b.sDataBase = base;
    b.sBacc_Fkey = account;
    b.cValor = money(value);
    b.Natureza = nature;
    b.sHistorico = "  MOVIMENTO  ";
    b.bRecalcular_Saldo = recalc;
    std::string key;
    EXPECT_TRUE(engine().Add_Bank_Moviment(b, key));
    return key;
  }
  std::string row(const std::string& key) {
    return text(
        "SELECT format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', bamo_data_seri, bamo_sequ,"
        " to_char(bamo_data_refe, 'YYYY-MM-DD HH24:MI'), to_char(bamo_data_pred, 'YYYY-MM-DD'),"
        " bamo_conc, bamo_sequ_refe, bamo_valu::numeric(19,2), bamo_sald::numeric(19,2),"
        " bamo_sald_conc::numeric(19,2), bamo_sald_notc::numeric(19,2), bamo_hist) FROM"
        " Bank_Account_Moviment WHERE bamo_pkey = $1",
        key);
  }
  const DateTime today_{DateTime::from_parts(2026, 3, 15)};
};

TEST_F(BankMovementsTest, SeriesReferenceDatesAndBalancesOfEachKindOfMovement) {
  const std::string a = add(today_, "200");
  EXPECT_EQ(a, "BANCO115032026001");
  // Registered now, today: the moment is its reference; no expected date.
  EXPECT_EQ(row(a), "15032026|001|2026-03-15 10:00||0|1|200.00|200.00||200.00|MOVIMENTO");
  const std::string b = add(DateTime::from_parts(2026, 3, 16), "30", 1);
  EXPECT_EQ(row(b), "15032026|002|2026-03-16 00:00|2026-03-16|0|1|30.00|230.00||230.00|MOVIMENTO");
  const std::string c = add(DateTime::from_parts(2026, 3, 14), "50", 2, true);
  // Reconciled, dated yesterday: ordered before the others, the balances recalculated.
  EXPECT_EQ(row(c), "15032026|003|2026-03-14 00:00||1|1|-50.00|-50.00|-50.00||MOVIMENTO");
  EXPECT_EQ(row(a), "15032026|001|2026-03-15 10:00||0|1|200.00|150.00||200.00|MOVIMENTO");
  EXPECT_EQ(row(b), "15032026|002|2026-03-16 00:00|2026-03-16|0|1|30.00|180.00||230.00|MOVIMENTO");
  clock_->set(DateTime::from_parts(2026, 3, 16, 9, 0, 0));
  EXPECT_EQ(add(today_, "1").substr(14), "001");  // a new day starts a new series

  Cls_FinanceMoviment fm = engine();
  struct Case {
    int tipo;
    const char* date;
    const char* balance;
  };
  const Case cases[] = {
      {3, "", "181"},           {1, "", "-50"},         {2, "", "231"},
      {3, "15/03/2026", "151"}, {3, "13/03/2026", "0"}, {2, "14/03/2026", "0"},
      {3, "not a date", "181"}, {4, "", "0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.date) + " " + std::to_string(k.tipo));
    EXPECT_EQ(fm.GetSaldo(kBank, k.tipo, k.date), money(k.balance));
  }
  EXPECT_EQ(fm.GetSaldo(kOtherBank, 3), vb::Currency());
}

TEST_F(BankMovementsTest, ADebitTakesItsBalancesFromTheLatestMovement) {
  add(today_, "120", 1, true);
  add(today_, "80");
  const std::string d = add(today_, "50", 2);
  EXPECT_THAT(row(d), ::testing::EndsWith("|-50.00|150.00||30.00|MOVIMENTO"));
}

TEST_F(BankMovementsTest, WithoutRecalculationAnEarlierMovementWaitsForOne) {
  add(today_, "100");
  const std::string early = add(DateTime::from_parts(2026, 3, 1), "10", 1, false, kBank, false);
  EXPECT_THAT(row(early), ::testing::HasSubstr("|0|1|10.00|110.00||110.00|"));
  ASSERT_TRUE(engine().RecalculaSaldo(kBank, "28/02/2026"));
  EXPECT_THAT(row(early), ::testing::HasSubstr("|0|1|10.00|10.00||10.00|"));
}

TEST_F(BankMovementsTest, RecalculationNumbersEachDayAndSplitsReconciledFromOpen) {
  for (int day : {10, 10, 11, 11, 11}) add(DateTime::from_parts(2026, 3, day), "10", 1, day == 11);
  conn().execute("UPDATE Bank_Account_Moviment SET bamo_sequ_refe = 9, bamo_sald = 0");
  ASSERT_TRUE(engine().RecalculaSaldo(kBank, DateTime::from_parts(2026, 3, 10)));
  EXPECT_EQ(text("SELECT string_agg(bamo_sequ_refe || ':' || bamo_sald::int || ':' ||"
                 " COALESCE(bamo_sald_conc::int::text, '-') || ':' ||"
                 " COALESCE(bamo_sald_notc::int::text, '-'), ',' ORDER BY bamo_pkey) FROM"
                 " Bank_Account_Moviment"),
            "1:10:-:10,2:20:-:20,1:30:10:-,2:40:20:-,3:50:30:-");
}

TEST_F(BankMovementsTest, ChequesOfAMovementTakeTheStatusOfItsReconciliation) {
  cheque("C1", "5");
  cheque("C2", "5");
  for (bool reconciled : {false, true}) {
    BankMovement b;
    b.bConciliado = reconciled;
    b.sDataBase = today_;
    b.sBacc_Fkey = kBank;
    b.cValor = money("5");
    b.cheques = {{reconciled ? "C2" : "C1", reconciled}};
    std::string key;
    ASSERT_TRUE(engine().Add_Bank_Moviment(b, key));
  }
  EXPECT_EQ(text("SELECT string_agg(chec_stat, ',' ORDER BY chec_pkey) FROM Checks"), "DP,CP");
  EXPECT_EQ(text("SELECT string_agg(bach_chec_fkey || bach_chec_estorno::text, ',' ORDER BY"
                 " bach_chec_fkey) FROM Bank_Account_Moviment_Checks"),
            "C1false,C2true");
}

TEST_F(BankMovementsTest, PostingsOnTwoAccountsNeverWaitOnEachOther) {
  add(today_, "1", 1, false, kOtherBank);
  db::Connection other(params());
  other.begin_transaction();
  {
    Cls_FinanceMoviment fm(other);
    BankMovement b;
    b.sDataBase = today_;
    b.sBacc_Fkey = kBank;
    b.cValor = money("10");
    std::string key;
    ASSERT_TRUE(fm.Add_Bank_Moviment(b, key));
    ASSERT_TRUE(fm.RecalculaSaldo(kBank, DateTime::from_parts(2000, 1, 1)));
  }
  // The other workstation holds account BANCO1 until it commits; BANCO2 goes on at once.
  conn().set_lock_timeout(std::chrono::milliseconds(500));
  EXPECT_NO_THROW(add(today_, "2", 1, false, kOtherBank));
  EXPECT_NO_THROW(engine().RecalculaSaldo(kOtherBank, DateTime::from_parts(2000, 1, 1)));
  other.commit();
  EXPECT_EQ(engine().GetSaldo(kOtherBank, 3), money("3"));
  EXPECT_EQ(engine().GetSaldo(kBank, 3), money("10"));
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

// A batch posts what the same movements posted one by one post: keys, series, day order,
// dates and the three running balances, also when one of them lies before the account's latest
// and when the account already has movements on a day of the batch.
TEST_F(BankMovementsTest, ABatchPostsWhatTheSameMovementsPostedOneByOnePost) {
  const DateTime days[] = {DateTime::from_parts(2026, 3, 10), DateTime::from_parts(2026, 3, 15),
                           DateTime::from_parts(2026, 3, 20), DateTime::from_parts(2026, 3, 12)};
  const char* values[] = {"100", "30.5", "7.25", "40"};
  const int natures[] = {1, 2, 1, 2};
  const bool reconciled[] = {true, false, false, true};
  for (const char* account : {kBank, kOtherBank}) {
    add(days[1], "1", 1, true, account);
    add(days[1], "2", 1, false, account);
  }
  std::vector<BankMovement> batch;
  std::vector<std::string> single;
  for (int i = 0; i < 4; ++i) {
    single.push_back(add(days[i], values[i], natures[i], reconciled[i], kOtherBank));
    BankMovement b;
    b.bConciliado = reconciled[i];
    b.sDataBase = days[i];
    b.sBacc_Fkey = kBank;
    b.cValor = money(values[i]);
    b.Natureza = natures[i];
    b.sHistorico = "  MOVIMENTO  ";
    batch.push_back(b);
  }
  std::vector<std::string> keys;
  ASSERT_TRUE(engine().Add_Bank_Moviments(batch, keys));
  ASSERT_EQ(keys.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(keys[i].substr(std::string(kBank).size()),
              single[i].substr(std::string(kOtherBank).size()));
    EXPECT_EQ(row(keys[i]), row(single[i]));
  }
}

}  // namespace
}  // namespace finance::test
