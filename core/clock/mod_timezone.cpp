#include "core/clock/mod_timezone.h"

#include <ctime>

#include "platform/vb/dates.h"

namespace mod_TimeZone {

namespace {

// The local zone's offset east of UTC, in seconds, at a moment of this year; whether that
// moment falls in daylight saving time.
struct Offset {
  long seconds_east;
  bool daylight;
};

Offset offset_at(int year, int month) {
  std::tm noon{};
  noon.tm_year = year - 1900;
  noon.tm_mon = month;
  noon.tm_mday = 1;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const std::time_t t = std::mktime(&noon);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_gmtoff, local.tm_isdst > 0};
}

}  // namespace

std::int16_t GetTimeZoneBias() {
  tzset();
  const int year = vb::Now().year();
  // January and July: in either hemisphere, one of them is standard time where the zone keeps
  // daylight saving time at all.
  Offset standard = offset_at(year, 0);
  if (standard.daylight) standard = offset_at(year, 6);
  return static_cast<std::int16_t>(-standard.seconds_east / 60);
}

}  // namespace mod_TimeZone
