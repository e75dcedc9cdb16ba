#include "platform/db/unit_of_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>

#include "platform/db/connection.h"
#include "platform/testing/database.h"

namespace {

class UnitOfWorkTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    conn().execute("CREATE TABLE t (id int PRIMARY KEY, n int)");
    conn().execute("INSERT INTO t VALUES (1, 0), (2, 0)");
  }
  long n(int id) {
    return static_cast<long>(conn()
                                 .open("SELECT n FROM t WHERE id = $1", {db::Value(id)})
                                 .Fields(0)
                                 .Value()
                                 .as_integer());
  }
  // A work that adds one to row 1 and fails with `state` on its first `failures` runs.
  std::function<void()> failing(int failures, const char* state, int& runs) {
    return [this, failures, state, &runs] {
      conn().execute("UPDATE t SET n = n + 1 WHERE id = 1");
      if (++runs <= failures)
        conn().execute(std::string("DO $$ BEGIN RAISE EXCEPTION 'x' USING ERRCODE = '") + state +
                       "'; END $$");
    };
  }
};

// The whole unit is repeated after a deadlock or serialization failure, nothing of a failed
// attempt kept; other errors, the last failed attempt and work inside a caller's transaction
// reach the caller at once.
TEST_F(UnitOfWorkTest, OnlyTheOutermostLevelRepeatsARetryableFailure) {
  struct Case {
    const char* what;
    int failures;
    const char* state;
    bool inside;
    int runs;
    bool raised;
  };
  const Case cases[] = {
      {"two deadlocks", 2, "40P01", false, 3, false},
      {"a serialization failure", 1, "40001", false, 2, false},
      {"always", 99, "40001", false, 5, true},
      {"a broken constraint", 1, "23505", false, 1, true},
      {"inside a transaction", 1, "40P01", true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute("UPDATE t SET n = 0");
    int runs = 0;
    bool raised = false;
    if (c.inside) conn().begin_transaction();
    try {
      db::run_transaction(conn(), failing(c.failures, c.state, runs));
    } catch (const db::Error& e) {
      raised = true;
      EXPECT_EQ(e.sqlstate(), c.state);
    }
    if (c.inside) conn().rollback();
    EXPECT_EQ(conn().transaction_depth(), 0);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(n(1), raised ? 0 : 1);
  }
}

// Two workstations update two rows in opposite orders, meeting in a real deadlock: the victim's
// unit runs again and both commit.
TEST_F(UnitOfWorkTest, TheVictimOfADeadlockRunsAgainAndCommits) {
  std::atomic<int> runs{0};
  std::barrier met(2);
  run_on_workstations(2, [&](int station, db::Connection& c) {
    bool first = true;
    db::run_transaction(c, [&] {
      ++runs;
      const int a = station == 0 ? 1 : 2, b = station == 0 ? 2 : 1;
      c.execute("UPDATE t SET n = n + 1 WHERE id = $1", {db::Value(a)});
      if (first) {
        first = false;
        met.arrive_and_wait();
      }
      c.execute("UPDATE t SET n = n + 1 WHERE id = $1", {db::Value(b)});
    });
  });
  EXPECT_EQ(n(1), 2);
  EXPECT_EQ(n(2), 2);
  EXPECT_EQ(runs, 3);
}

}  // namespace
