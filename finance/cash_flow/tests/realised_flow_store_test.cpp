// The realised work set on the real database: which settlements and reversals each filter lets
// in, the credit movements, the whole last day, and workstations that refill at once.
#include "finance/cash_flow/realised_flow_store.h"

#include <gtest/gtest.h>

#include <set>

#include "finance/cash_flow/tests/cash_flow_fixture.h"
#include "platform/testing/support.h"

namespace finance::test {
namespace {

using cash_flow::RealisedFilter;
using cash_flow::RealisedFlowStore;
using Rows = std::multiset<std::string>;

// Every test starts from the same small set of titles and movements: "pm" keys on the payable
// side, "rm" keys on the receivable side. A test refills the work set through RealisedFlowStore
// and then reads the table back with rows(), so it checks what reached the database and not just
// what refill returned.
class RealisedFlowStoreTest : public CashFlowTest {
 public:
  void SetUp() override {
    CashFlowTest::SetUp();
    title(1, "P1", kRent);
    move(1, "pm1", "P1", kSettle, "100", day(2024, 3, 5), kBank);
    move(1, "pm2", "P1", kReverse, "30", day(2024, 3, 5));
    // pm3 and pm4 stand on either side of the period's end: hour 23 of 31 March must be let in,
    // hour 0 of 1 April must not. A limit taken at the start of the last day would lose pm3.
    move(1, "pm3", "P1", kSettle, "50", day(2024, 3, 31, 23));
    move(1, "pm4", "P1", kSettle, "20", day(2024, 4, 1, 0));
    // A credit is in neither list of march(), so pm7 stays out of kMarch and shows up only in the
    // cases that tick its type or set credits_negative.
    move(1, "pm7", "P1", kCredit, "15", day(2024, 3, 6));
    // P2 has no account and belongs to branch 002, which lets the ignore-list and branch cases
    // tell it from P1.
    title(1, "P2", "", "002");
    move(1, "pm5", "P2", kSettle, "10", day(2024, 3, 7));
    title(2, "R1", kSales, "001", "NF1");
    move(2, "rm1", "R1", kSettle, "300", day(2024, 3, 5), kOtherBank);
    title(2, "R2", kSales);
    move(2, "rm2", "R2", kSettle, "40", day(2024, 3, 6));
    title(2, "R3", kSales, "001", "NF2");
    move(2, "rm3", "R3", kSettle, "7", day(2024, 3, 6));
  }

  static RealisedFilter march() {
    RealisedFilter f;
    f.first_day = day(2024, 3, 1);
    f.last_day = day(2024, 3, 31);
    f.settlements = {kSettle};
    f.reversals = {kReverse};
    return f;
  }

  // Each row becomes "key:nature:value", such as "pm2:ESTORNO:30.00". The payable key is used
  // unless it is null or empty, then the receivable one. The result is a multiset, so a movement
  // written twice makes the comparison fail.
  Rows rows(const std::string& workstation = "ESTACAO1") {
    db::Recordset rs = conn().open(
        "SELECT COALESCE(NULLIF(flpa_pamo_fkey, ''), flpa_remo_fkey) || ':' || flpa_natureza ||"
        " ':' || round(flpa_valor, 2) FROM Report_Flow_Account_Past WHERE flpa_comp_name = $1",
        {db::Value(workstation)});
    Rows out;
    for (; !rs.EOF_(); rs.MoveNext()) out.insert(rs.Fields(0).Value().text_or_empty());
    return out;
  }
};

const Rows kMarch = {"pm1:BAIXA:100.00", "pm2:ESTORNO:30.00", "pm3:BAIXA:50.00", "pm5:BAIXA:10.00",
                     "rm1:BAIXA:300.00", "rm2:BAIXA:40.00",   "rm3:BAIXA:7.00"};

// The set is taken by value, so adding to it leaves kMarch unchanged for the other cases.
Rows with(Rows rows, std::initializer_list<const char*> more) {
  for (const char* r : more) rows.insert(r);
  return rows;
}

TEST_F(RealisedFlowStoreTest, EachFilterLetsInItsMovementsOfTheWholePeriod) {
  struct Case {
    const char* name;
    std::function<void(RealisedFilter&)> set;
    Rows expected;
  };
  const std::vector<Case> cases = {
      {"the period to the last second of its last day", [](RealisedFilter&) {}, kMarch},
      {"a bank list keeps only movements of a listed account",
       [](RealisedFilter& f) { f.bank_accounts = {kBank}; },
       {"pm1:BAIXA:100.00"}},
      {"a series list leaves out receivables of other series and without a document",
       [](RealisedFilter& f) { f.series = {"S1"}; },
       {"pm1:BAIXA:100.00", "pm2:ESTORNO:30.00", "pm3:BAIXA:50.00", "pm5:BAIXA:10.00",
        "rm1:BAIXA:300.00"}},
      {"loose titles add receivables without a document",
       [](RealisedFilter& f) {
         f.series = {"S1"};
         f.loose_titles = true;
       },
       {"pm1:BAIXA:100.00", "pm2:ESTORNO:30.00", "pm3:BAIXA:50.00", "pm5:BAIXA:10.00",
        "rm1:BAIXA:300.00", "rm2:BAIXA:40.00"}},
      {"an ignore list also drops titles without account, and wins over the include list",
       [](RealisedFilter& f) {
         // Both lists name kRent. The rent movements still disappear, which shows the ignore list
         // winning, and pm5 goes too because P2 has no account.
         f.ignored_accounts = {kRent};
         f.included_accounts = {kRent};
       },
       {"rm1:BAIXA:300.00", "rm2:BAIXA:40.00", "rm3:BAIXA:7.00"}},
      {"an include list keeps its accounts alone",
       [](RealisedFilter& f) { f.included_accounts = {kRent}; },
       {"pm1:BAIXA:100.00", "pm2:ESTORNO:30.00", "pm3:BAIXA:50.00"}},
      {"a branch limits payables and receivables by their own branch",
       [](RealisedFilter& f) { f.branch = "002"; },
       {"pm5:BAIXA:10.00"}},
      {"a credit type ticked as settlement counts as one",
       [](RealisedFilter& f) { f.settlements.push_back(kCredit); },
       with(kMarch, {"pm7:BAIXA:15.00"})},
      {"credits count negative", [](RealisedFilter& f) { f.credits_negative = true; },
       with(kMarch, {"pm7:BAIXA:-15.00"})},
      {"a credit also ticked as settlement counts once, negative",
       [](RealisedFilter& f) {
         // pm7 must appear once as -15.00, with no second row of +15.00 from the settlement list.
         f.credits_negative = true;
         f.settlements.push_back(kCredit);
       },
       with(kMarch, {"pm7:BAIXA:-15.00"})},
      {"a type in both lists is a settlement",
       [](RealisedFilter& f) { f.reversals.push_back(kSettle); }, kMarch},
  };
  // The blanks around the name are deliberate: rows() looks for "ESTACAO1", so the cases pass only
  // if the store trims it.
  RealisedFlowStore store(conn(), " ESTACAO1 ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RealisedFilter f = march();
    c.set(f);
    EXPECT_EQ(store.refill(f), static_cast<std::int64_t>(c.expected.size()));
    EXPECT_EQ(rows(), c.expected);
  }
}

TEST_F(RealisedFlowStoreTest, ARefillReplacesOnlyItsWorkstationsRowsAndIsNeverHalfDone) {
  RealisedFlowStore other(conn(), "ESTACAO2");
  other.refill(march());
  RealisedFlowStore mine(conn(), "ESTACAO1");
  mine.refill(march());
  RealisedFilter empty = march();
  empty.first_day = empty.last_day = day(2020, 1, 1);
  EXPECT_EQ(mine.refill(empty), 0);
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(rows("ESTACAO2"), kMarch);

  // A refill whose insert fails keeps the rows of the last one.
  mine.refill(march());
  // NOT VALID lets the constraint be added although rm1's stored 300 already breaks it. New rows
  // are still checked, so the next refill fails on that same movement.
  conn().execute(
      "ALTER TABLE Report_Flow_Account_Past ADD CONSTRAINT small CHECK (flpa_valor < 200) NOT "
      "VALID");
  EXPECT_THROW(mine.refill(march()), db::Error);
  EXPECT_EQ(rows(), kMarch);
}

TEST_F(RealisedFlowStoreTest, TwoSessionsOfOneWorkstationNameNeverDoubleTheSet) {
  // Four sessions refill five times each under one name. Two overlapping refills that both kept
  // their rows would leave duplicates, which the multiset shows.
  voq::test::run_on_workstations(params(), 4, [](int, db::Connection& c) {
    RealisedFlowStore store(c, "ESTACAO1");
    for (int i = 0; i < 5; ++i) store.refill(march());
  });
  EXPECT_EQ(rows(), kMarch);
}

}  // namespace
}  // namespace finance::test
