#include "core/numbering.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/testing/database.h"

namespace {

using core::NextNumberRequest;
using core::NumberColumn;

class NumberingTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    conn().execute(
        "CREATE TABLE Numbered (numb_id bigint PRIMARY KEY, numb_site citext, "
        "numb_docu citext, numb_valu numeric(19,4))");
  }
  std::int64_t next(const NextNumberRequest& r) {
    conn().begin_transaction();
    const std::int64_t n = core::next_number(conn(), r);
    conn().rollback();
    return n;
  }
  void add(std::int64_t id, const char* site, const char* docu) {
    conn().execute("INSERT INTO Numbered (numb_id, numb_site, numb_docu) VALUES ($1, $2, $3)",
                   {id, site, docu});
  }
};

TEST_F(NumberingTest, HighestPlusOneOfTheRowsThatCount) {
  EXPECT_EQ(next({.table = "Numbered", .column = "numb_id"}), 1);
  EXPECT_EQ(next({.table = "Numbered", .column = "numb_id", .first = 1000}), 1000);
  add(7, "001", "0000000041");
  add(9, "002", "A-77");
  add(3, "001", " 52 ");
  add(4, "001", "P1001");
  add(5, "001", "p1007");
  add(6, "001", "P2999");
  add(8, "001", "P10x");

  struct Case {
    const char* what;
    NextNumberRequest request;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"number column", {.table = "Numbered", .column = "numb_id"}, 10},
      {"with a condition and its parameter",
       {.table = "numbered", .column = "NUMB_ID", .condition = "numb_site = $1", .params = {"001"}},
       9},
      {"a condition no row meets",
       {.table = "Numbered", .column = "numb_id", .condition = "numb_site = $1", .params = {"999"}},
       1},
      {"digits in a text column",
       {.table = "Numbered", .column = "numb_docu", .kind = NumberColumn::DigitText},
       53},
      {"digits after a prefix, any letter case",
       {.table = "Numbered",
        .column = "numb_docu",
        .kind = NumberColumn::DigitText,
        .key_prefix = "P1"},
       8},
      {"a prefix nothing begins with",
       {.table = "Numbered",
        .column = "numb_docu",
        .kind = NumberColumn::DigitText,
        .key_prefix = "Q"},
       1},
  };
  for (const Case& c : cases) EXPECT_EQ(next(c.request), c.expected) << c.what;
}

TEST_F(NumberingTest, RefusedOutsideATransactionAndForNamesThatAreNotPlain) {
  EXPECT_THROW(core::next_number(conn(), {.table = "Numbered", .column = "numb_id"}),
               std::logic_error);
  const NextNumberRequest bad[] = {
      {.table = "Numbered; DROP TABLE Numbered", .column = "numb_id"},
      {.table = "Numbered", .column = "numb_id) FROM Numbered --"},
      {.table = "", .column = "numb_id"},
      {.table = "Numbered", .column = "numb_id", .key_prefix = "P"},  // prefix on a number
  };
  conn().begin_transaction();
  for (const auto& r : bad) EXPECT_THROW(core::next_number(conn(), r), std::logic_error) << r.table;
  conn().rollback();
  EXPECT_EQ(next({.table = "Numbered", .column = "numb_id"}), 1);
}

// The second workstation asks while the first has taken a number and not yet committed: it
// waits, and then gets the number after the one the first saved.
TEST_F(NumberingTest, ASecondTakerWaitsForTheFirstsSavingTransaction) {
  db::Connection second(params());
  conn().begin_transaction();
  const auto first = core::next_number(conn(), {.table = "Numbered", .column = "numb_id"});
  conn().execute("INSERT INTO Numbered (numb_id) VALUES ($1)", {first});

  std::atomic<std::int64_t> taken{0};
  std::thread other([&] {
    second.begin_transaction();
    taken = core::next_number(second, {.table = "Numbered", .column = "numb_id"});
    second.execute("INSERT INTO Numbered (numb_id) VALUES ($1)", {taken.load()});
    second.commit();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(taken, 0) << "the second taker did not wait";
  conn().commit();
  other.join();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(taken, 2);
}

TEST_F(NumberingTest, WorkstationsSavingAtOnceNeverTakeOneNumberTwice) {
  constexpr int kWorkstations = 4;
  constexpr int kRows = 25;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkstations; ++w) {
    threads.emplace_back([&] {
      try {
        db::Connection c(params());
        for (int i = 0; i < kRows; ++i) {
          c.begin_transaction();
          const auto n = core::next_number(
              c, {.table = "Numbered", .column = "numb_docu", .kind = NumberColumn::DigitText});
          c.execute(
              "INSERT INTO Numbered (numb_id, numb_docu) VALUES ($1, lpad($2::text, 10, '0'))",
              {n, n});
          c.commit();
        }
      } catch (const std::exception& e) {
        ++failures;
        ADD_FAILURE() << e.what();
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures, 0);
  db::Recordset rs = conn().open("SELECT count(DISTINCT numb_docu), max(numb_id) FROM Numbered");
  EXPECT_EQ(rs.Fields(0).Value().as_integer(), kWorkstations * kRows);
  EXPECT_EQ(rs.Fields(1).Value().as_integer(), kWorkstations * kRows);
}

}  // namespace
