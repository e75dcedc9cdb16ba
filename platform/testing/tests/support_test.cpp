// The shared test support: what error_of reports for each kind of failure, the SQLSTATE
// matcher against the server's own errors, and workstations that really run at once.
#include "platform/testing/support.h"

#include <gtest/gtest-spi.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/testing/database.h"

namespace voq::test {
namespace {

using ::testing::Not;

TEST(ErrorOfTest, TellsTheKindsOfFailureApart) {
  const struct {
    const char* what;
    std::function<void()> action;
    Raised::Kind kind;
    long number;
    const char* sqlstate;
  } cases[] = {
      {"nothing", [] {}, Raised::Kind::Nothing, 0, ""},
      {"run-time", [] { vb::raise(vb::kTypeMismatch, "Teste"); }, Raised::Kind::RuntimeError,
       vb::kTypeMismatch, ""},
      {"database", [] { throw db::Error("23505", "duplicada", "INSERT"); },
       Raised::Kind::DatabaseError, 0, "23505"},
      {"other", [] { throw std::logic_error("x"); }, Raised::Kind::OtherError, 0, ""},
  };
  for (const auto& c : cases) {
    const Raised r = error_of(c.action);
    EXPECT_EQ(r.kind(), c.kind) << c.what;
    EXPECT_EQ(r.number(), c.number) << c.what;
    EXPECT_EQ(r.sqlstate(), c.sqlstate) << c.what;
  }
}

// Only "nothing raised" equals 0: a test expecting no error must not pass on a database
// error or any other exception, and a run-time error equals its own number only.
TEST(ErrorOfTest, EqualsZeroOnlyWhenNothingWasRaised) {
  EXPECT_EQ(error_of([] {}), 0);
  EXPECT_FALSE(error_of([] { throw db::Error("23505", "m", "s"); }) == 0);
  EXPECT_FALSE(error_of([] { throw std::runtime_error("m"); }) == 0);
  const Raised overflow = error_of([] { vb::raise(vb::kOverflow, "Teste"); });
  EXPECT_EQ(overflow, vb::kOverflow);
  EXPECT_FALSE(overflow == 0);
  EXPECT_FALSE(overflow == vb::kTypeMismatch);
  EXPECT_EQ(overflow.source(), "Teste");
  EXPECT_EQ(::testing::PrintToString(error_of([] { throw db::Error("42P01", "m", "s"); })),
            "database error 42P01 \"m\"");
}

class SupportDatabaseTest : public DatabaseTest {};

TEST_F(SupportDatabaseTest, MatchesTheServersSqlState) {
  conn().execute("CREATE TABLE t (k int PRIMARY KEY)");
  conn().execute("INSERT INTO t VALUES (1)");
  const auto duplicate = [&] { conn().execute("INSERT INTO t VALUES (1)"); };
  EXPECT_THAT(error_of(duplicate), HasSqlState("23505"));
  EXPECT_THAT(error_of(duplicate), Not(HasSqlState("23503")));
  EXPECT_THAT(error_of([&] { conn().execute("INSERT INTO t VALUES (2)"); }),
              Not(HasSqlState("23505")));
}

// Each workstation has a connection of its own to this test's database, and all of them are
// running at the same time: each waits until it sees every other one started.
TEST_F(SupportDatabaseTest, WorkstationsRunTogetherOnTheirOwnConnections) {
  constexpr int kWorkstations = 4;
  std::atomic<int> running{0};
  std::vector<int> backends(kWorkstations);
  std::vector<std::string> databases(kWorkstations);
  run_on_workstations(kWorkstations, [&](int i, db::Connection& c) {
    ++running;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (running < kWorkstations && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    EXPECT_EQ(running, kWorkstations) << "workstation " << i << " ran alone";
    auto rs = c.open("SELECT pg_backend_pid(), current_database()");
    backends[i] = static_cast<int>(rs.Fields(0).Value().as_integer());
    databases[i] = rs.Fields(1).Value().text_or_empty();
  });
  EXPECT_EQ(std::set<int>(backends.begin(), backends.end()).size(), kWorkstations);
  for (const auto& d : databases) EXPECT_EQ(d, database_name());
}

// A workstation's failure reaches the test after every workstation has finished; a second
// failure is reported, not lost.
TEST_F(SupportDatabaseTest, AWorkstationsErrorIsRaisedInTheTest) {
  std::atomic<int> finished{0};
  Raised raised;
  EXPECT_NONFATAL_FAILURE(raised = error_of([&] {
                            run_on_workstations(3, [&](int i, db::Connection& c) {
                              if (i == 0) {
                                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                c.execute("SELECT * FROM no_such_table");
                              }
                              if (i == 2) throw std::runtime_error("a segunda falha");
                              ++finished;
                            });
                          }),
                          "workstation 2 raised: a segunda falha");
  EXPECT_THAT(raised, HasSqlState("42P01"));
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace voq::test
