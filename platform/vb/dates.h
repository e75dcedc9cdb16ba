// The runtime's date functions over DateTime: DateAdd, DateDiff, DatePart, Weekday, DateSerial,
// TimeSerial, Now, Date, Time, Timer and the parts of a date, plus reading and writing dates as
// text the way CDate and CStr do. Now, Date, Time and Timer read the program's clock (clock.h).
// Variant arguments convert as CDate does (Null raises 94, text is read with parse_date).
// Out-of-range results (before the year 100 or after 9999) raise run-time error 5.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/datetime.h"
#include "platform/vb/variant.h"

namespace vb {

// The constants for the first day of the week and the first week of the year.
enum DayOfWeek : int {
  vbUseSystemDayOfWeek = 0,  // the workstation's: Sunday, as in Brazil
  vbSunday = 1,
  vbMonday,
  vbTuesday,
  vbWednesday,
  vbThursday,
  vbFriday,
  vbSaturday,
};
enum WeekOfYear : int {
  vbUseSystem = 0,  // the workstation's: the week of 1 January
  vbFirstJan1 = 1,
  vbFirstFourDays = 2,
  vbFirstFullWeek = 3,
};

bool is_leap_year(int year);
int days_in_month(int year, int month);

// Intervals: "yyyy", "q", "m" (months; the day is clamped to the month's last day), "y", "d",
// "w" (days), "ww" (weeks), "h", "n", "s"; any letter case. The number is rounded to a whole
// number, halves to even. An unknown interval raises 5.
DateTime DateAdd(std::string_view interval, double number, DateTime date);
DateTime DateAdd(std::string_view interval, double number, const Variant& date);

// Counts the boundaries of the interval crossed from d1 to d2, not elapsed units:
// DateDiff("yyyy", 31/12/2023, 01/01/2024) is 1, DateDiff("h", 10:59, 11:00) is 1. "ww" counts
// first days of the week, "w" whole seven-day spans. Negative when d2 is before d1.
std::int64_t DateDiff(std::string_view interval, DateTime d1, DateTime d2, int first_day = vbSunday,
                      int first_week = vbFirstJan1);
std::int64_t DateDiff(std::string_view interval, const Variant& d1, const Variant& d2,
                      int first_day = vbSunday, int first_week = vbFirstJan1);

// "yyyy", "q", "m", "y" (day of the year), "d", "w" (weekday from first_day), "ww" (week of the
// year by first_week's rule), "h", "n", "s".
int DatePart(std::string_view interval, DateTime date, int first_day = vbSunday,
             int first_week = vbFirstJan1);
int DatePart(std::string_view interval, const Variant& date, int first_day = vbSunday,
             int first_week = vbFirstJan1);

// 1 for first_day .. 7.
int Weekday(DateTime date, int first_day = vbSunday);
int Weekday(const Variant& date, int first_day = vbSunday);

// Months and days outside their ranges carry over: DateSerial(2024, 14, 1) is 2025-02-01,
// DateSerial(2024, 3, 0) is 2024-02-29. Years 0-29 mean 2000-2029 and 30-99 mean 1930-1999.
DateTime DateSerial(int year, int month, int day);
// A time of day on the epoch day; hours, minutes and seconds carry over (25:00 is the next day).
DateTime TimeSerial(int hour, int minute, int second);

DateTime Now();
DateTime Date();  // today at midnight
DateTime Time();  // the time of day now, on the epoch day
double Timer();   // seconds since midnight, with fractions

int Year(DateTime d);
int Month(DateTime d);
int Day(DateTime d);
int Hour(DateTime d);
int Minute(DateTime d);
int Second(DateTime d);
int Year(const Variant& d);
int Month(const Variant& d);
int Day(const Variant& d);
int Hour(const Variant& d);
int Minute(const Variant& d);
int Second(const Variant& d);

// A date and/or time as CDate and IsDate read it: "dd/mm/yyyy" ("/", "-" or "." between the
// parts; two-digit years as in DateSerial; month first when the workstation's order is),
// "dd/mm" of the current year, "yyyy-mm-dd", each optionally followed by a time
// "hh:mm[:ss[.ffffff]]" with an optional AM/PM (or "T" before the time), or such a time alone
// (on the epoch day). Impossible dates such as "31/02/2024" are refused, never read month first.
std::optional<DateTime> parse_date(std::string_view text);
// As CStr writes a date: "dd/mm/yyyy" at midnight, "dd/mm/yyyy hh:mm:ss" with a time, and
// "hh:mm:ss" alone on the epoch day.
std::string date_text(DateTime d);

}  // namespace vb
