// The sessions' time zone is the workstation's: how the zone is named from TZ and the system's
// files, and that the server's date then agrees with the workstation's in zones far apart.
#include "platform/db/time_zone.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/testing/clock_pin.h"
#include "platform/testing/database.h"
#include "platform/vb/clock.h"
#include "platform/vb/dates.h"

namespace {

TEST(TimeZoneName, TzThenTheLocaltimeLinkThenEtcTimezone) {
  struct Case {
    const char* tz;
    const char* link;
    const char* etc;
    const char* name;
  } cases[] = {
      {"America/Manaus", "/usr/share/zoneinfo/UTC", "UTC", "America/Manaus"},
      {":America/Rio_Branco", "", "", "America/Rio_Branco"},
      {"/usr/share/zoneinfo/posix/America/Noronha", "", "", "America/Noronha"},
      {"<-03>3", "", "", "<-03>3"},
      // A TZ that names no zone falls to the offset, never to the files of another zone.
      {"/home/ana/minha zona", "/usr/share/zoneinfo/UTC", "UTC", ""},
      {"America/X; DROP", "", "", ""},
      {"", "/usr/share/zoneinfo/America/Sao_Paulo", "Etc/UTC", "America/Sao_Paulo"},
      {"", "../usr/share/zoneinfo/right/Europe/Lisbon", "", "Europe/Lisbon"},
      {"", "/etc/minha-hora", "America/Cuiaba\n", "America/Cuiaba"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(db::time_zone_name(c.tz, c.link, c.etc), c.name) << c.tz << " " << c.link;
  }
}

TEST(TimeZoneName, FixedOffsetsInThePosixFormTheServerReads) {
  EXPECT_EQ(db::fixed_time_zone(-3 * 3600), "<-03>+03:00");
  EXPECT_EQ(db::fixed_time_zone(0), "<+00>-00:00");
  EXPECT_EQ(db::fixed_time_zone(5 * 3600 + 1800), "<+0530>-05:30");
}

// Runs the body with TZ set, and puts the workstation's zone back afterwards.
class WorkstationZone {
 public:
  explicit WorkstationZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~WorkstationZone() {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> saved_;
};

class SessionTimeZoneTest : public voq::test::DatabaseTest {};

// GETDATE() is the statement's instant in the session's zone. At each instant below Kiritimati
// (UTC+14), Pago Pago (UTC-11) and Manaus are on different days, the second on a month's end:
// the server gives the local time the workstation's clock gives for the same instant.
TEST_F(SessionTimeZoneTest, TheServersDateIsTheWorkstationsInEveryZone) {
  using namespace std::chrono;
  const sys_seconds instants[] = {sys_days{2026y / January / 31} + 10h + 30min,
                                  sys_days{2026y / March / 1} + 2h};
  for (const char* zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "America/Manaus"}) {
    WorkstationZone tz(zone);
    db::Connection session(params());
    EXPECT_EQ(session.open("SHOW TimeZone").Fields(0).Value().to_text(), zone);
    for (const sys_seconds at : instants) {
      const long long epoch = at.time_since_epoch().count();
      const vb::DateTime server =
          session.open("SELECT to_timestamp($1::bigint)::timestamp", {db::Value(epoch)})
              .Fields(0)
              .Value()
              .as_date();
      EXPECT_EQ(server, vb::local_time_at(at)) << zone << " at " << epoch;
    }
  }
}

TEST_F(SessionTimeZoneTest, AZoneTheServerDoesNotKnowGoesAsTheOffset) {
  WorkstationZone tz("Marte/Olympus");  // the C library reads an unknown zone as UTC
  db::Connection session(params());
  EXPECT_EQ(session.open("SHOW TimeZone").Fields(0).Value().to_text(), "<+00>-00:00");
}

TEST_F(SessionTimeZoneTest, APinnedServerClockHoldsInEveryStatementUntilReleased) {
  const vb::DateTime at = vb::DateTime::from_parts(2026, 1, 31, 23, 30, 0);
  {
    voq::test::ClockPin pin(at, {&conn()});
    EXPECT_EQ(conn().server_now(), at);
    EXPECT_EQ(vb::Now(), at);
    EXPECT_EQ(conn().open("SELECT GETDATE() + interval '1 hour'").Fields(0).Value().as_date(),
              vb::DateTime::from_parts(2026, 2, 1, 0, 30, 0));
  }
  EXPECT_NE(conn().server_now(), at);
}

}  // namespace
