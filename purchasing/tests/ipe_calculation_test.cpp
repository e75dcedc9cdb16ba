// The delivery-time index calculation: scores by level, the period and the other receipts of
// the items scored, the open balance, the filters, the foreign-supplier rule, the classes, and
// runs that never mix.
#include "purchasing/supplier_rating/ipe_calculation.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/vb/dates.h"
#include "purchasing/tests/ipe_fixture.h"

namespace purchasing {
namespace {

// Plants orders and receipts dated relative to today, runs the index calculation and compares the
// report tables as text. Level 1 scores the receipts and open balance of an order item, level 2
// brings them down to one value per item, and level 3 gives the supplier its value and class. The
// run key ties the rows of one calculation together, so the levels must run in that order under
// the same key.
class IpeCalculationTest : public test::IpeTest {
 protected:
  // The ends are day offsets from today, so -30 and 0 mean the last thirty days. The filters keep
  // their defaults until a test sets them.
  IpeParameters period(int from, int to, double points) {
    IpeParameters p;
    p.start = vb::DateAdd("d", from, vb::Date());
    p.end = vb::DateAdd("d", to, vb::Date());
    p.points_per_day = points;
    return p;
  }
  // Uses the fixture's class list, so a test that expects a class must insert its ranges before
  // the first call.
  void run_all(const IpeParameters& p, const std::string& run = "R") {
    ipe_level_1(conn(), run, p);
    ipe_level_2(conn(), run);
    ipe_level_3(conn(), run, classes);
  }
  // Level 1 of an order item: delay|index|share|weighted per row, receipts first.
  std::string level1(const std::string& item, const std::string& run = "R") {
    // Rounding to four decimals hides floating-point noise, and the float8 cast drops trailing
    // zeros, giving 0.6 and not 0.6000. An open balance has no receipt key, so NULLS LAST puts it
    // at the end.
    return rows(
        "SELECT rip1_atraso, round(rip1_ipe::numeric, 4)::float8::text, "
        "round(rip1_participacao::numeric,"
        " 4)::float8::text, round(rip1_ipe_ponderado::numeric, 4)::float8::text FROM Report_IPE_N1 "
        "WHERE"
        " rip1_run = $1 AND rip1_buoi_fkey = $2 ORDER BY rip1_fiit_fkey NULLS LAST,"
        " rip1_fiit_qty DESC",
        {db::Value(run), db::Value(item)});
  }
  std::string level2(const std::string& item) {
    return scalar(
        "SELECT round(rip2_ipe::numeric, 4)::float8::text FROM Report_IPE_N2 WHERE"
        " rip2_buoi_fkey = $1",
        {db::Value(item)});
  }
  // The value is not cast to float8 here, so its two decimals stay in the text, as in 98.00.
  std::string level3(const std::string& run = "R") {
    return rows(
        "SELECT rip3_dist_fkey, rip3_ipe::text, rip3_ipe_classificacao FROM Report_IPE_N3 WHERE"
        " rip3_run = $1 ORDER BY rip3_dist_fkey",
        {db::Value(run)});
  }

  // Keeps the ranges once it has read some. GoogleTest builds a new fixture for each test, so
  // nothing read in one test reaches the next.
  IpeClasses classes;
};

TEST_F(IpeCalculationTest, WorkedExampleThroughTheThreeLevels) {
  class_range("A", "100", "90", " A ");
  class_range("B", "89.99", "0", "B");
  supplier("01000001", "X");
  order("PO1", "01000001");
  // Item A: 100 promised 10 days ago; 60 on time, 30 five days late, 10 still open.
  item("IA", "PO1", "PA", "100", "0", -10);
  // Issued two days before the promised date: being early counts as a delay of 0, not -2.
  receipt("D1", "01000001", -12, -5, "F1", "IA", "60");
  receipt("D2", "01000001", -5, -4, "F2", "IA", "30");
  // Item B: 50 received on time.
  item("IB", "PO1", "PB", "50", "0", -10);
  receipt("D1", "01000001", -12, -5, "F3", "IB", "50");

  run_all(period(-30, 0, 2));

  // At 2 points a day, 5 days late gives 100 - 10 = 90, and 90 x 0.3 = 27. The open 10 are 10 days
  // overdue today: 80 x 0.1 = 8. The item totals 60 + 27 + 8 = 95.
  EXPECT_EQ(level1("IA"), "0|100|0.6|60; 5|90|0.3|27; 10|80|0.1|8");
  EXPECT_EQ(level1("IB"), "0|100|1|100");
  EXPECT_EQ(level2("IA"), "95");
  EXPECT_EQ(level2("IB"), "100");
  // An item weighs by its ordered quantity among the supplier's items: 100 of 150 is 0.6667, and
  // 95 x 0.6667 gives 63.3333.
  EXPECT_EQ(
      rows("SELECT round(rip2_participacao::numeric, 4)::float8::text, round(rip2_ipe_ponderado"
           "::numeric, 4)::float8::text FROM Report_IPE_N2 ORDER BY rip2_buoi_fkey"),
      "0.6667|63.3333; 0.3333|33.3333");
  // 63.3333 + 33.3333 rounds to 96.67, inside 90 to 100. The label was stored as " A " and comes
  // back without its spaces.
  EXPECT_EQ(level3(), "01000001|96.67|A");
  // The open balance row carries no receipt.
  EXPECT_EQ(
      rows("SELECT rip1_fiit_fkey, rip1_fiin_fkey, rip1_fiin_date, rip1_fiit_qty::float8::text"
           " FROM Report_IPE_N1 WHERE rip1_fiit_fkey IS NULL"),
      "<null>|<null>|<null>|10");
}

TEST_F(IpeCalculationTest, OneItemScoredByDelayQuantitiesAndPoints) {
  struct Case {
    const char* name;
    double points;
    const char* ordered;
    const char* cancelled;
    std::optional<int> promised;
    int issued;
    const char* received;
    const char* level1;  // "" when the item is left out
    const char* level2;
  };
  // The index has no floor: 40 days at 3 points give 100 - 120 = -20. Receiving 120 of 100 makes a
  // share of 1.2, yet level 2 stays at 100. A null cancelled quantity leaves the item out just as
  // a full cancellation does, and without a promised date no delay is counted.
  const Case cases[] = {
      {"on time in full", 2, "10", "0", -3, -3, "10", "0|100|1|100", "100"},
      {"three days late", 2.5, "10", "0", -6, -3, "10", "3|92.5|1|92.5", "92.5"},
      {"no points", 0, "10", "0", -20, -3, "10", "17|100|1|100", "100"},
      {"forty days late", 3, "10", "0", -43, -3, "10", "40|-20|1|-20", "-20"},
      {"more than ordered", 1, "100", "0", -3, -3, "120", "0|100|1.2|120", "100"},
      {"open balance overdue", 1, "100", "0", -7, -7, "90", "0|100|0.9|90; 7|93|0.1|9.3", "99.3"},
      {"open balance not yet due", 1, "100", "0", 5, -1, "90", "0|100|0.9|90; 0|100|0.1|10", "100"},
      {"cancelled in full", 1, "50", "50", -3, -3, "50", "", "<none>"},
      {"no cancelled quantity", 1, "50", nullptr, -3, -3, "50", "", "<none>"},
      {"no promised date", 4, "10", "0", std::nullopt, -3, "4", "0|100|0.4|40; 0|100|0.6|60",
       "100"},
  };
  supplier("01000001", "X");
  order("PO1", "01000001");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first declarator is complete before the second reads n, so the first case gets I1 and
    // R1.
    const std::string item_key = "I" + std::to_string(++n), run = "R" + std::to_string(n);
    item(item_key, "PO1", "P", c.ordered, c.cancelled, c.promised);
    // Entered yesterday, inside the period of the last two days, while the issue date may lie
    // before it: the entry date selects the receipt and the issue date sets the delay.
    receipt("D" + item_key, "01000001", c.issued, -1, "F" + item_key, item_key, c.received);
    ipe_level_1(conn(), run, period(-2, 0, c.points));
    ipe_level_2(conn(), run);
    EXPECT_EQ(level1(item_key, run), c.level1);
    EXPECT_EQ(level2(item_key), c.level2);
  }
}

TEST_F(IpeCalculationTest, ItemsScoredOnEveryReceiptWhenOneFallsInThePeriod) {
  supplier("01000001", "X");
  order("PO1", "01000001");
  // I1: received 40 in the period and 60 after its end, both late by 2 days.
  item("I1", "PO1", "P1", "100", "0", -12);
  receipt("D1", "01000001", -10, -10, "F1", "I1", "40");
  receipt("D2", "01000001", -10, -1, "F2", "I1", "60");
  // I2 of the same order: its only receipt entered after the period.
  item("I2", "PO1", "P2", "10", "0", -12);
  receipt("D2", "01000001", -10, -1, "F3", "I2", "10");

  // The period ends 5 days ago, so only F1 entered within it. That one receipt brings in the whole
  // of I1, including F2, while I2 has none to bring it in.
  run_all(period(-15, -5, 1));

  // Both receipts were issued 2 days after the promised date, so each scores 98: 98 x 0.4 = 39.2
  // and 98 x 0.6 = 58.8.
  EXPECT_EQ(level1("I1"), "2|98|0.4|39.2; 2|98|0.6|58.8");
  EXPECT_EQ(level1("I2"), "");
  EXPECT_EQ(level3(), "01000001|98.00|");
}

TEST_F(IpeCalculationTest, FiltersOfTheReceiptsInThePeriod) {
  supplier("01000001", "TYPED", "SP", "T1");
  supplier("01000002", "UNTYPED");
  supplier("01000003", "OTHER TYPE", "SP", "T2");
  order("PO1", "01000001", "01001BUYER01");
  order("PO2", "01000002", "01001BUYER02");
  order("PO3", "01000003");
  item("I1", "PO1", "P", "1", "0", -1);
  item("I2", "PO2", "P", "1", "0", -1);
  item("I3", "PO3", "P", "1", "0", -1);
  receipt("D1", "01000001", -1, -1, "F1", "I1", "1");
  receipt("D2", "01000002", -1, -1, "F2", "I2", "1");
  receipt("D3", "01000003", -1, -1, "F3", "I3", "1");
  struct Case {
    const char* name;
    std::vector<std::string> suppliers;
    IpeParameters::Type type;
    const char* type_key;
    const char* buyer;
    const char* scored;
  };
  // The filters apply together: the last case finds nothing because the chosen supplier has no
  // type. The key "t2" finds type "T2", so case does not matter.
  const Case cases[] = {
      {"everything", {}, IpeParameters::Type::All, "", "", "01000001 01000002 01000003"},
      {"chosen suppliers",
       {"01000001", "01000003"},
       IpeParameters::Type::All,
       "",
       "",
       "01000001 01000003"},
      {"suppliers without a type", {}, IpeParameters::Type::Undefined, "", "", "01000002"},
      {"one type", {}, IpeParameters::Type::One, "t2", "", "01000003"},
      {"one buyer", {}, IpeParameters::Type::All, "", "01001BUYER02", "01000002"},
      {"nothing matches", {"01000002"}, IpeParameters::Type::One, "T1", "", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string run = "R" + std::to_string(++n);
    IpeParameters p = period(-3, 0, 1);
    p.suppliers = c.suppliers;
    p.type = c.type;
    p.type_key = c.type_key;
    p.buyer_key = c.buyer;
    run_all(p, run);
    // string_agg over no rows gives null, which COALESCE turns into the empty text expected when
    // nothing matches.
    EXPECT_EQ(scalar("SELECT COALESCE(string_agg(rip3_dist_fkey, ' ' ORDER BY rip3_dist_fkey),"
                     " '') FROM Report_IPE_N3 WHERE rip3_run = $1",
                     {db::Value(run)}),
              c.scored);
  }
}

TEST_F(IpeCalculationTest, ForeignSuppliersScoredOnTheSupplierDateUnderTheCustomisation) {
  supplier("01000001", "FOREIGN", "EX");
  supplier("01000002", "LOCAL", "SP");
  order("PO1", "01000001");
  order("PO2", "01000002");
  // Promised 20 days ago, the supplier now says 15 days ago; the documents were issued 2 days ago.
  item("I1", "PO1", "P", "1", "0", -20, -15);
  item("I2", "PO2", "P", "1", "0", -20, -15);
  receipt("D1", "01000001", -2, -1, "F1", "I1", "1");
  receipt("D2", "01000002", -2, -1, "F2", "I2", "1");
  // Shows the date the delay was counted to, in days from today, and the delay itself.
  const std::string counted =
      "SELECT (rip1_fiin_date::date - CAST(GETDATE() AS date)) || '|' || rip1_atraso FROM "
      "Report_IPE_N1"
      " WHERE rip1_run = $1 AND rip1_buoi_fkey = $2";
  IpeParameters p = period(-3, 0, 1);
  p.foreign_on_supplier_date = true;
  ipe_level_1(conn(), "RUVO", p);
  // The supplier's date replaces the issue date for the supplier in "EX": from -20 to -15 is 5
  // days. The local one has the same supplier date but still counts to its issue date, 18 days.
  EXPECT_EQ(scalar(counted, {db::Value("RUVO"), db::Value("I1")}), "-15|5");
  EXPECT_EQ(scalar(counted, {db::Value("RUVO"), db::Value("I2")}), "-2|18");
  p.foreign_on_supplier_date = false;
  ipe_level_1(conn(), "OTHER", p);
  EXPECT_EQ(scalar(counted, {db::Value("OTHER"), db::Value("I1")}), "-2|18");
}

TEST_F(IpeCalculationTest, ClassOfAValueRoundedToTwoDecimals) {
  EXPECT_EQ(classes.classify(conn(), 95), "");
  EXPECT_FALSE(classes.loaded());  // an empty table is read again next time
  class_range("A", "100", "90", "A  ");
  class_range("B", "90", "70", "B");
  class_range("Z", "10", "20", "NEVER");  // upper end below the lower end
  struct Case {
    double value;
    const char* label;
  };
  // Rounding comes before the lookup: 89.995 becomes 90.00 and is A, 89.994 becomes 89.99 and is
  // B, and 100.005 becomes 100.01, above every range. Exactly 90 lies in both A and B, and A wins.
  const Case cases[] = {{100, "A"},     {90, "A"},     {89.995, "A"}, {89.99, "B"},
                        {89.994, "B"},  {70, "B"},     {69.99, ""},   {15, ""},
                        {100.004, "A"}, {100.005, ""}, {-20, ""}};
  for (const Case& c : cases) EXPECT_EQ(classes.classify(conn(), c.value), c.label) << c.value;
  EXPECT_TRUE(classes.loaded());
  // The ranges stay as first read while the list lives.
  conn().execute("DELETE FROM Report_IPE_Classification");
  EXPECT_EQ(classes.classify(conn(), 95), "A");
}

// 2.675 has no exact binary form and is stored slightly below itself, yet must give 268. Negative
// halves move away from zero too, so -0.005 gives -1.
TEST(IpeRoundingTest, HalfAwayFromZeroOnFifteenDigits) {
  const std::pair<double, long> cases[] = {{96.66666666666667, 9667},
                                           {89.995, 9000},
                                           {-0.005, -1},
                                           {-20, -2000},
                                           {0.004999, 0},
                                           {1e-9, 0},
                                           {1234.5, 123450},
                                           {2.675, 268},
                                           {0, 0}};
  for (const auto& [value, cents] : cases) EXPECT_EQ(ipe_round_cents(value), cents) << value;
}

TEST_F(IpeCalculationTest, RunsOfTwoWorkstationsNeverMix) {
  class_range("A", "100", "90", "A");
  supplier("01000001", "X");
  supplier("01000002", "Y");
  order("PO1", "01000001");
  order("PO2", "01000002");
  item("I1", "PO1", "P", "10", "0", -5);
  item("I2", "PO2", "P", "10", "0", -5);
  receipt("D1", "01000001", -1, -1, "F1", "I1", "10");
  receipt("D2", "01000002", -1, -1, "F2", "I2", "10");
  // Each workstation writes only its own element, so the array needs no lock; the failure count is
  // shared and therefore atomic.
  std::string runs[2];
  std::atomic<int> failures{0};
  run_on_workstations(2, [&](int i, db::Connection& c) {
    try {
      for (int round = 0; round < 5; ++round) {
        // A list of its own for each round, because the fixture's would be shared between the
        // workstations.
        IpeClasses own;
        const std::string run = new_ipe_run(c);
        IpeParameters p = period(-3, 0, 1);
        p.suppliers = {i == 0 ? "01000001" : "01000002"};
        c.begin_transaction();
        // The previous run goes in the same transaction that writes its replacement, so a failure
        // before the commit does not lose the old rows alone.
        if (!runs[i].empty()) discard_ipe_run(c, runs[i]);
        ipe_level_1(c, run, p);
        ipe_level_2(c, run);
        ipe_level_3(c, run, own);
        c.commit();
        // Recorded only after the commit, so the next round discards a run that was really stored.
        runs[i] = run;
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      ++failures;
    }
  });
  ASSERT_EQ(failures.load(), 0);
  // Promised 5 days ago and issued yesterday is 4 days late, so 96 at one point a day.
  EXPECT_EQ(level3(runs[0]), "01000001|96.00|A");
  EXPECT_EQ(level3(runs[1]), "01000002|96.00|A");
  // Ten runs were written in all; two rows remain because every round discarded the one before it.
  EXPECT_EQ(count("Report_IPE_N3"), 2);
  EXPECT_EQ(count("Report_IPE_N1"), 2);
  discard_ipe_run(conn(), runs[0]);
  EXPECT_EQ(level3(runs[0]), "");
  EXPECT_EQ(level3(runs[1]), "01000002|96.00|A");
  EXPECT_EQ(count("Report_IPE_N1 WHERE rip1_run = '" + runs[0] + "'"), 0);
}

}  // namespace
}  // namespace purchasing
