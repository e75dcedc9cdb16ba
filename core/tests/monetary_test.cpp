#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "core/money/Cls_Monetary.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/vb/clock.h"

namespace {

using vb::Currency;
using vb::DateTime;

DateTime D(int y, int m, int d, int h = 0, int n = 0) {
  return DateTime::from_parts(y, m, d, h, n);
}
Currency C(const char* text) { return *Currency::parse(text); }

class MonetaryTest : public voq::test::SessionTest {
 protected:
  void rate(const char* currency, const char* day, const char* value) {
    conn().execute(
        "INSERT INTO Monetary_Quotation (moqu_mone_fkey, moqu_dia, moqu_valu) "
        "VALUES ($1, $2::timestamp, $3::numeric)",
        {currency, day, value});
  }
  long rows(const char* where) {
    return static_cast<long>(
        conn()
            .open(std::string("SELECT count(*) FROM Monetary_Quotation WHERE ") + where)
            .Fields(0)
            .Value()
            .as_integer());
  }
};

TEST_F(MonetaryTest, AddStoresTheDayAtMidnightAndHasQuotationFindsItAllDay) {
  Cls_Monetary monetary;
  ASSERT_TRUE(monetary.Add("002", D(2024, 3, 5, 15, 40), C("5.4321")));

  db::Recordset rs = conn().open(
      "SELECT moqu_dia, moqu_valu, moqu_regi_date > now() - interval '1 hour' AS recent "
      "FROM Monetary_Quotation");
  EXPECT_EQ(rs.Fields("moqu_dia").Value().to_date(), D(2024, 3, 5));
  EXPECT_EQ(rs.Fields("moqu_valu").Value().to_currency(), C("5.4321"));
  EXPECT_TRUE(rs.Fields("recent").Value().to_bool());

  EXPECT_TRUE(monetary.HasQuotation("002", D(2024, 3, 5, 23, 59)));
  EXPECT_FALSE(monetary.HasQuotation("002", D(2024, 3, 6)));
  EXPECT_FALSE(monetary.HasQuotation("003", D(2024, 3, 5)));
}

TEST_F(MonetaryTest, AFailedAddReportsFalseAndLeavesTheOpenTransactionUsable) {
  Cls_Monetary monetary;
  rate("002", "2024-03-05", "5.0");
  db::Connection& global = Session().Connection();
  global.begin_transaction();
  EXPECT_FALSE(monetary.Add("002", D(2024, 3, 5, 9, 0), C("6")));  // the day has its rate
  EXPECT_TRUE(monetary.Add("002", D(2024, 3, 6), C("6")));
  global.commit();
  EXPECT_EQ(rows("moqu_mone_fkey = '002' AND moqu_valu = 5"), 1);
  EXPECT_EQ(rows("moqu_dia = '2024-03-06'"), 1);
}

TEST_F(MonetaryTest, DeleteRemovesEveryRateOfThatCurrencyAndDay) {
  Cls_Monetary monetary;
  rate("002", "2024-03-05 00:00", "5.0");
  rate("002", "2024-03-05 18:30", "5.1");
  rate("002", "2024-03-06 00:00", "5.2");
  rate("003", "2024-03-05 00:00", "6.0");
  EXPECT_TRUE(monetary.Delete("002", D(2024, 3, 5, 12, 0)));
  EXPECT_EQ(rows("moqu_mone_fkey = '002' AND moqu_dia < '2024-03-06'"), 0);
  EXPECT_EQ(rows("true"), 2);
  EXPECT_TRUE(monetary.Delete("002", D(2024, 1, 1)));  // nothing to delete is no failure
}

TEST_F(MonetaryTest, LastQuotationIsTheLatestOnOrBeforeTheReferenceDay) {
  rate("002", "2024-03-01", "5.1");
  rate("002", "2024-03-05", "5.2");
  rate("002", "2024-03-10", "5.3");
  rate("003", "2024-03-04", "7.0");
  struct Case {
    DateTime reference;
    Currency value;
    DateTime day;
  };
  const Case cases[] = {
      {D(2024, 3, 5, 0, 0), C("5.2"), D(2024, 3, 5)},
      {D(2024, 3, 4, 23, 0), C("5.1"), D(2024, 3, 1)},
      {D(2024, 3, 31), C("5.3"), D(2024, 3, 10)},
      {D(2024, 2, 28), C("0"), DateTime()},
  };
  Cls_Monetary monetary;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference.to_sql_text());
    DateTime day = D(2000, 1, 1);
    EXPECT_EQ(monetary.GetLastQuotation("002", c.reference, day), c.value);
    EXPECT_EQ(day, c.day);
  }
}

class RecalculateCustTest : public MonetaryTest {
 protected:
  void SetUp() override {
    MonetaryTest::SetUp();
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_mone_fkey, prod_cust_exte, prod_nacionalizacao) "
        "VALUES ('P1', '002', 10.1239, 12.345), ('P2', '002', 100, 0), ('P3', '003', 50, 0), "
        "('P4', '002', NULL, NULL), ('P5', '004', 0.5, 0);");
    rate("002", "2024-03-01", "5.0");
    rate("002", "2024-03-14", "5.4321");
    rate("002", "2024-03-20", "9.9999");  // after today: not used
    rate("004", "2024-03-14", "1.0001");
  }
  Cls_Monetary recording() {
    return Cls_Monetary([this](const QuotationCostUpdate& u) { update = u; });
  }

  vb::ManualClock clock{D(2024, 3, 15, 10, 0)};
  vb::ClockScope scope{clock};
  std::optional<QuotationCostUpdate> update;
};

TEST_F(RecalculateCustTest, HandsEveryProductOfTheCurrencyItsCostFromTheLatestRate) {
  Cls_Monetary monetary = recording();
  ASSERT_TRUE(
      monetary.RecalculateCust("002", "", "Tela de Cotação Moeda (frmQuotation)", false, true));
  ASSERT_TRUE(update.has_value());
  EXPECT_EQ(update->quotation_day, D(2024, 3, 14));
  EXPECT_EQ(update->source, "Tela de Cotação Moeda (frmQuotation)");
  EXPECT_FALSE(update->update_cost);
  EXPECT_TRUE(update->update_price_lists);
  ASSERT_EQ(update->products.size(), 3u);
  // 5.4321 × 10.123 (cut) × 1.1234 (12.34 % cut) = 61.77480920022
  EXPECT_EQ(update->products[0].Prod_Pkey, "P1");
  EXPECT_EQ(update->products[0].New_Cust, C("61.7748"));
  EXPECT_EQ(update->products[1].New_Cust, C("543.21"));
  EXPECT_EQ(update->products[2].Prod_Pkey, "P4");
  EXPECT_EQ(update->products[2].New_Cust, C("0"));

  // 1.0001 × 0.5 = 0.50005: money keeps four decimals, halves to even.
  ASSERT_TRUE(monetary.RecalculateCust("004", "", "x", true, false));
  ASSERT_EQ(update->products.size(), 1u);
  EXPECT_EQ(update->products[0].New_Cust, C("0.5"));
}

TEST_F(RecalculateCustTest, TheProductConditionNarrowsWithinTheCurrency) {
  Cls_Monetary monetary = recording();
  ASSERT_TRUE(
      monetary.RecalculateCust("002", "prod_pkey = 'P2' OR prod_pkey = 'P3'", "x", true, false));
  ASSERT_EQ(update->products.size(), 1u);
  EXPECT_EQ(update->products[0].Prod_Pkey, "P2");

  update.reset();
  EXPECT_TRUE(monetary.RecalculateCust("002", "prod_pkey = 'NONE'", "x", true, false));
  EXPECT_FALSE(update.has_value());  // nothing to update
}

TEST_F(RecalculateCustTest, WithoutARateOnOrBeforeTodayNothingChanges) {
  conn().execute("DELETE FROM Monetary_Quotation WHERE moqu_dia <= '2024-03-15'");
  Cls_Monetary monetary = recording();
  EXPECT_FALSE(monetary.RecalculateCust("002", "", "x", true, true));
  EXPECT_FALSE(update.has_value());

  Cls_Monetary without_updater;
  EXPECT_THROW(without_updater.RecalculateCust("002", "", "x", true, true), std::logic_error);
}

}  // namespace
