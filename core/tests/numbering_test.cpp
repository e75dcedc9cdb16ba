#include "core/numbering/numbering.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/testing/database.h"
#include "platform/testing/support.h"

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
  // Rows of the table read by this connection so far, by scans and through indexes; the
  // server counts them per connection until it passes them on.
  std::int64_t rows_read() {
    return conn()
        .open(
            "SELECT seq_tup_read + COALESCE(idx_tup_fetch, 0) FROM pg_stat_xact_user_tables "
            "WHERE relname = 'numbered'")
        .Fields(0)
        .Value()
        .as_integer();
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

// With an index over the number's expression, the highest number is read from the end of the
// index: of a table of thousands of rows, only the one holding it is read, whatever the kind
// of column. (Scans are disabled, so a statement no index can serve reads every row.)
TEST_F(NumberingTest, TheHighestNumberIsReadFromTheEndOfAnIndex) {
  conn().execute_script(
      "INSERT INTO Numbered (numb_id, numb_docu) SELECT g, CASE WHEN g % 2 = 1 "
      "THEN lpad(g::text, 10, '0') ELSE 'P' || lpad(g::text, 6, '0') END "
      "FROM generate_series(1, 3000) g;"
      "CREATE INDEX numbered_digits ON Numbered (voq_digit_number(btrim(numb_docu::text)));"
      "CREATE INDEX numbered_prefixed ON Numbered (voq_digit_number(substr(numb_docu::text, 2)));"
      "ANALYZE Numbered;");
  struct Case {
    const char* what;
    NextNumberRequest request;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"number column", {.table = "Numbered", .column = "numb_id"}, 3001},
      {"digits in a text column",
       {.table = "Numbered", .column = "numb_docu", .kind = NumberColumn::DigitText},
       3000},
      {"digits after a prefix",
       {.table = "Numbered",
        .column = "numb_docu",
        .kind = NumberColumn::DigitText,
        .key_prefix = "p"},
       3001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().begin_transaction();
    conn().execute("SET LOCAL enable_seqscan = off");
    const std::int64_t before = rows_read();
    EXPECT_EQ(core::next_number(conn(), c.request), c.expected);
    EXPECT_LE(rows_read() - before, 2);
    conn().rollback();
  }
}

// The second workstation asks while the first has taken a number and not yet committed: it
// waits, and then gets the number after the one the first saved.
TEST_F(NumberingTest, ASecondTakerWaitsForTheFirstsSavingTransaction) {
  std::atomic<bool> first_taken{false};
  std::atomic<std::int64_t> first{0}, second{0};
  voq::test::run_on_workstations(params(), 2, [&](int w, db::Connection& c) {
    if (w == 1) {
      while (!first_taken) std::this_thread::yield();
      c.begin_transaction();
      second = core::next_number(c, {.table = "Numbered", .column = "numb_id"});
      c.execute("INSERT INTO Numbered (numb_id) VALUES ($1)", {second.load()});
      c.commit();
      return;
    }
    try {
      c.begin_transaction();
      first = core::next_number(c, {.table = "Numbered", .column = "numb_id"});
      c.execute("INSERT INTO Numbered (numb_id) VALUES ($1)", {first.load()});
    } catch (...) {
      first_taken = true;  // the other workstation must not wait for ever
      throw;
    }
    first_taken = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(second, 0) << "the second taker did not wait";
    c.commit();
  });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(NumberingTest, WorkstationsSavingAtOnceNeverTakeOneNumberTwice) {
  constexpr int kWorkstations = 4;
  constexpr int kRows = 25;
  voq::test::run_on_workstations(params(), kWorkstations, [&](int, db::Connection& c) {
    for (int i = 0; i < kRows; ++i) {
      c.begin_transaction();
      const auto n = core::next_number(
          c, {.table = "Numbered", .column = "numb_docu", .kind = NumberColumn::DigitText});
      c.execute("INSERT INTO Numbered (numb_id, numb_docu) VALUES ($1, lpad($2::text, 10, '0'))",
                {n, n});
      c.commit();
    }
  });
  db::Recordset rs = conn().open("SELECT count(DISTINCT numb_docu), max(numb_id) FROM Numbered");
  EXPECT_EQ(rs.Fields(0).Value().as_integer(), kWorkstations * kRows);
  EXPECT_EQ(rs.Fields(1).Value().as_integer(), kWorkstations * kRows);
}

}  // namespace
