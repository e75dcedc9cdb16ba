// DateTime: a date and time of day as the forms' Date values hold it, counted from the epoch
// 1899-12-30 00:00:00, here in microseconds so that server timestamps survive a round trip.
// The zero value is that epoch, which is also what the forms read as an empty date.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace vb {

class DateTime {
 public:
  static constexpr std::int64_t kMicrosPerSecond = 1'000'000;
  static constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

  constexpr DateTime() = default;
  static constexpr DateTime from_micros(std::int64_t micros) {
    DateTime d;
    d.micros_ = micros;
    return d;
  }
  // Raises run-time error 5 for a date outside 100-01-01 .. 9999-12-31 or a bad time.
  static DateTime from_parts(int year, int month, int day, int hour = 0, int minute = 0,
                             int second = 0, int micro = 0);
  static std::optional<DateTime> try_from_parts(int year, int month, int day, int hour = 0,
                                                int minute = 0, int second = 0, int micro = 0);
  // The serial number: whole days since the epoch plus the fraction of the day,
  // which stays a positive time of day before the epoch (-1.25 is 1899-12-29 06:00).
  // A serial outside the years 100 .. 9999 raises run-time error 6.
  static DateTime from_serial(double serial);
  double to_serial() const;

  constexpr std::int64_t micros() const { return micros_; }
  // Whole days since the epoch (the day this instant falls on, negative before it), and the
  // instant at `time_micros` past midnight of such a day. Neither checks the year range.
  std::int64_t day_number() const;
  static DateTime from_day_number(std::int64_t days, std::int64_t time_micros = 0);
  // Day number of a proleptic Gregorian date; month 1..12, day 1..31 (no range check).
  static std::int64_t day_number_of(int year, int month, int day);
  // True when the year lies in the range a date may have (100 .. 9999).
  bool in_range() const;
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int microsecond() const;
  // 1 = Sunday .. 7 = Saturday.
  int weekday() const;
  DateTime date_part() const;  // midnight of the same day
  bool has_time() const { return time_micros() != 0; }
  std::int64_t time_micros() const;

  // "yyyy-MM-dd hh:mm:ss", the form dates take in SQL text.
  std::string to_sql_text() const;
  // ISO form with microseconds when there are any ("2024-03-01 10:00:00.250000").
  std::string to_iso() const;

  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  std::int64_t micros_ = 0;
};

}  // namespace vb
