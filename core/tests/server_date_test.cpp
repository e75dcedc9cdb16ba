#include <gtest/gtest.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/vb/clock.h"

namespace {

using Marn_Generic::GetServerDate;
using vb::DateTime;

// The workstation's clock is set far from the server's, so that the two cannot be confused.
class ServerDateTest : public voq::test::SessionTest {
 protected:
  vb::ManualClock workstation{DateTime::from_parts(2001, 2, 3, 4, 5, 6)};
  vb::ClockScope scope{workstation};
};

TEST_F(ServerDateTest, AsksTheServerEveryTimeAndSplitsTheSameInstant) {
  DateTime before = conn().server_now();
  std::string date, time;
  DateTime now = GetServerDate(&date, &time);
  DateTime after = conn().server_now();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  EXPECT_EQ(date, now.to_sql_text().substr(0, 10));
  EXPECT_EQ(time, now.to_sql_text().substr(11, 8));
  // Inside a transaction each call still reads the clock anew.
  Marn_Generic::Transaction(0, "Teste.Run()");
  DateTime first = GetServerDate();
  conn().open("SELECT pg_sleep(0.01)");
  EXPECT_LT(first, GetServerDate());
  Marn_Generic::Transaction(2, "Teste.Run()");
}

TEST_F(ServerDateTest, AHoldAnswersOneInstantUntilItEnds) {
  DateTime held;
  {
    Marn_Generic::ServerDateHold hold;
    held = GetServerDate();
    conn().open("SELECT pg_sleep(0.01)");
    EXPECT_EQ(Marn_Generic::ServerNow(Session().Connection()), held);
    // Another connection still asks its server.
    EXPECT_LT(held, Marn_Generic::ServerNow(conn()));
    {
      Marn_Generic::ServerDateHold inner;
      conn().open("SELECT pg_sleep(0.01)");
      EXPECT_EQ(GetServerDate(), held);
    }
    EXPECT_EQ(GetServerDate(), held);  // the outer hold still holds
  }
  conn().open("SELECT pg_sleep(0.01)");
  EXPECT_LT(held, GetServerDate());
}

TEST_F(ServerDateTest, WorkstationClockWhenTheServerCannotBeAsked) {
  struct Case {
    const char* what;
    std::function<void(db::Connection&)> spoil;  // null: no global connection at all
  };
  const Case cases[] = {
      {"not connected", nullptr},
      {"transaction already failed",
       [](db::Connection& c) {
         c.begin_transaction();
         EXPECT_THROW(c.open("SELECT 1 / 0"), db::Error);
       }},
      // Outside a transaction the layer opens the connection again; inside one it cannot.
      {"connection lost inside a transaction",
       [this](db::Connection& c) {
         c.begin_transaction();
         conn().execute("SELECT pg_terminate_backend($1)", {db::Value(c.server_process_id())});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session().set_connection(std::make_unique<db::Connection>(params()));
    if (c.spoil) {
      c.spoil(Session().Connection());
    } else {
      Session().set_connection(nullptr);
    }
    std::string date = "x", time = "x";
    EXPECT_EQ(GetServerDate(&date, &time), workstation.now());
    EXPECT_EQ(date, "2001-02-03");
    EXPECT_EQ(time, "04:05:06");
  }
}

TEST_F(ServerDateTest, TimePartIsWholeSecondsInTwentyFourHours) {
  Session().set_connection(nullptr);
  workstation.set(DateTime::from_parts(2024, 2, 29, 23, 59, 58, 999999));
  std::string date, time;
  GetServerDate(&date, &time);
  EXPECT_EQ(date, "2024-02-29");
  EXPECT_EQ(time, "23:59:58");
}

}  // namespace
