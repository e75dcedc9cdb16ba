/*
 * Turns a signed count of microseconds from the epoch into calendar fields, serial numbers and
 * text, and back. Every calendar conversion goes through a day count based on 1970, and
 * kEpochFrom1970 shifts between that count and day numbers. An instant is split by floor division
 * into a day number and a time of day that is not negative, and the accessors read one or the
 * other. Range checks sit in try_from_parts and from_serial; the day-number functions do none.
 */
#include "platform/vb/datetime.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/vb/error.h"

namespace vb {

namespace {

constexpr std::int64_t kMicrosPerMinute = 60 * DateTime::kMicrosPerSecond;
constexpr std::int64_t kMicrosPerHour = 60 * kMicrosPerMinute;

// Rounds towards negative infinity, where plain division rounds towards zero. One microsecond
// before the epoch thus falls on day -1 at 23:59:59.999999, not on day 0 with a negative time.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a civil date (the well-known era-based algorithm).
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
  // Years are counted from March, so a leap day comes last and January and February belong to the
  // year before.
  y -= m <= 2;
  const std::int64_t era = floor_div(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, always 146097 days; 719468 is the days from 0000-03-01 to 1970-01-01.
  return era * 146097 + doe - 719468;
}

struct Civil {
  std::int64_t year;
  int month;
  int day;
};

Civil civil_from_days(std::int64_t z) {
  z += 719468;
  const std::int64_t era = floor_div(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days gathered within the era, so that dividing by 365 gives the right year
  // even on its last day.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March: 0 gives 3 and 10 gives 1, and January and February then move to
  // the next year.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

const std::int64_t kEpochFrom1970 = days_from_civil(1899, 12, 30);

Civil civil_of(const DateTime& t) { return civil_from_days(t.day_number() + kEpochFrom1970); }

bool valid_date(int y, int m, int d) {
  // The month must be checked before it indexes kDays.
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

}  // namespace

std::int64_t DateTime::day_number_of(int year, int month, int day) {
  return days_from_civil(year, month, day) - kEpochFrom1970;
}

DateTime DateTime::from_day_number(std::int64_t days, std::int64_t time_micros) {
  return from_micros(days * kMicrosPerDay + time_micros);
}

std::optional<DateTime> DateTime::try_from_parts(int year, int month, int day, int hour, int minute,
                                                 int second, int micro) {
  // Must come before the conversion, which would carry 2023-02-31 over to 3 March.
  if (!valid_date(year, month, day)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      micro < 0 || micro > 999'999)
    return std::nullopt;
  const std::int64_t time =
      hour * kMicrosPerHour + minute * kMicrosPerMinute + second * kMicrosPerSecond + micro;
  return from_day_number(day_number_of(year, month, day), time);
}

DateTime DateTime::from_parts(int year, int month, int day, int hour, int minute, int second,
                              int micro) {
  auto t = try_from_parts(year, month, day, hour, minute, second, micro);
  if (!t) raise(kInvalidProcedureCall);
  return *t;
}

// A serial keeps the time of day as a positive fraction even before the epoch:
// -1.25 is 1899-12-29 06:00, and -0.25 is the same instant as 0.25.
DateTime DateTime::from_serial(double serial) {
  static const double lowest = static_cast<double>(day_number_of(100, 1, 1));
  static const double highest = static_cast<double>(day_number_of(9999, 12, 31));
  // The lower bound is a whole day below the first one because fractions count away from zero
  // there: 18:00 on the first day is lowest - 0.75.
  if (!std::isfinite(serial) || serial <= lowest - 1 || serial >= highest + 1) raise(kOverflow);
  const double whole = std::trunc(serial);
  // For -1.25 the whole part is -1 and the fraction 0.25, giving day -1 plus 21,600,000,000
  // microseconds.
  const double fraction = std::fabs(serial - whole);
  const auto time = static_cast<std::int64_t>(std::llround(fraction * kMicrosPerDay));
  return from_day_number(static_cast<std::int64_t>(whole), time);
}

double DateTime::to_serial() const {
  const std::int64_t days = day_number();
  const double fraction = static_cast<double>(time_micros()) / kMicrosPerDay;
  // Mirrors from_serial: day -1 at 06:00 gives -1 - 0.25 = -1.25.
  return days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
}

std::int64_t DateTime::day_number() const { return floor_div(micros_, kMicrosPerDay); }

std::int64_t DateTime::time_micros() const { return micros_ - day_number() * kMicrosPerDay; }

bool DateTime::in_range() const {
  const std::int64_t y = civil_of(*this).year;
  return y >= 100 && y <= 9999;
}

int DateTime::year() const { return static_cast<int>(civil_of(*this).year); }
int DateTime::month() const { return civil_of(*this).month; }
int DateTime::day() const { return civil_of(*this).day; }
int DateTime::hour() const { return static_cast<int>(time_micros() / kMicrosPerHour); }
int DateTime::minute() const {
  return static_cast<int>(time_micros() % kMicrosPerHour / kMicrosPerMinute);
}
int DateTime::second() const {
  return static_cast<int>(time_micros() % kMicrosPerMinute / kMicrosPerSecond);
}
int DateTime::microsecond() const { return static_cast<int>(time_micros() % kMicrosPerSecond); }

// The epoch, day 0, was a Saturday.
int DateTime::weekday() const {
  const std::int64_t d = day_number();
  // The second remainder keeps days before the epoch in 0..6: day -7 gives -1, then 6, so Saturday
  // (7) like day 0.
  return static_cast<int>(((d + 6) % 7 + 7) % 7) + 1;
}

DateTime DateTime::date_part() const { return from_day_number(day_number()); }

std::string DateTime::to_sql_text() const {
  const Civil c = civil_of(*this);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, hour(),
                     minute(), second());
}

std::string DateTime::to_iso() const {
  std::string text = to_sql_text();
  if (microsecond() != 0) text += fmt::format(".{:06}", microsecond());
  return text;
}

}  // namespace vb
