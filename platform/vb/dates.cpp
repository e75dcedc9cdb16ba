/*
 * Computes with dates, takes them apart, and reads and writes them as text. DateAdd, DateDiff and
 * DatePart turn the interval's name into an Interval and pick the arithmetic by it: month counts
 * for years, quarters and months, day numbers or microseconds for the shorter units. The overloads
 * taking a Variant convert it to a DateTime and forward to the same code. parse_date and date_text
 * both follow the regional order of day and month, and a value on day number 0 stands for a time
 * alone in both.
 */
#include "platform/vb/dates.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"

namespace vb {

namespace {

// These are 64-bit so that products such as hour * kMicrosPerHour are computed in 64 bits; the
// microseconds of one hour already exceed an int.
constexpr std::int64_t kMicrosPerSecond = DateTime::kMicrosPerSecond;
constexpr std::int64_t kMicrosPerMinute = 60 * kMicrosPerSecond;
constexpr std::int64_t kMicrosPerHour = 60 * kMicrosPerMinute;

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Upper-case letters are folded first, so "YYYY" works too. Minutes are "n", because "m" is the
// month; an unknown or empty name raises.
Interval interval_of(std::string_view text) {
  std::string s;
  for (char c : text) s += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (s == "yyyy") return Interval::Year;
  if (s == "q") return Interval::Quarter;
  if (s == "m") return Interval::Month;
  if (s == "y") return Interval::DayOfYear;
  if (s == "d") return Interval::Day;
  if (s == "w") return Interval::Weekday;
  if (s == "ww") return Interval::Week;
  if (s == "h") return Interval::Hour;
  if (s == "n") return Interval::Minute;
  if (s == "s") return Interval::Second;
  raise(kInvalidProcedureCall);
}

// Rounds down where C++ division rounds toward zero: -1 / 12 gives -1 here, not 0. Without this,
// the units just before and just after zero would fall into the same one. b must not be 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

DateTime checked(DateTime d) {
  if (!d.in_range()) raise(kInvalidProcedureCall);
  return d;
}

// Checks the argument and replaces the system setting with Sunday. week_start and week_one expect
// a value that has been through here.
int first_day_of(int first_day) {
  if (first_day < 0 || first_day > 7) raise(kInvalidProcedureCall);
  return first_day == vbUseSystemDayOfWeek ? vbSunday : first_day;
}

// Day number of the first day of the week holding day n.
std::int64_t week_start(std::int64_t n, int first_day) {
  const int weekday = DateTime::from_day_number(n).weekday();
  // Adding 7 keeps the remainder from going negative: weekday 1 with first_day 2 gives (1 - 2 + 7)
  // % 7, so the week began 6 days earlier.
  return n - (weekday - first_day + 7) % 7;
}

// First day of week 1 of a year under the rule of the first week.
std::int64_t week_one(int year, int first_day, int first_week) {
  const std::int64_t jan1 = DateTime::day_number_of(year, 1, 1);
  const std::int64_t start = week_start(jan1, first_day);
  switch (first_week) {
    case vbFirstFourDays:
      // 7 - (jan1 - start) is how many days of that week lie in the new year. If the week began
      // three days before 1 January, four days remain and it is week 1, starting in the old year;
      // one day more and week 1 is the next week.
      return 7 - (jan1 - start) >= 4 ? start : start + 7;
    case vbFirstFullWeek:
      return start == jan1 ? start : start + 7;
    default:
      // Both vbFirstJan1 and vbUseSystem take the week holding 1 January.
      return start;
  }
}

int week_of_year(DateTime date, int first_day, int first_week) {
  if (first_week < 0 || first_week > 3) raise(kInvalidProcedureCall);
  const std::int64_t n = date.day_number();
  int year = date.year();
  // The last days of December can belong to week 1 of the next year. With Monday weeks and the
  // four-day rule, week 1 of 2025 starts on 30 December 2024, so 31 December 2024 is in week 1.
  // Under the 1 January rule this step is left out, and those days keep counting in their own
  // year.
  if (first_week != vbUseSystem && first_week != vbFirstJan1 &&
      n >= week_one(year + 1, first_day, first_week))
    return 1;
  std::int64_t one = week_one(year, first_day, first_week);
  // Days before week 1 belong to the last week of the year before. With Monday weeks and the
  // four-day rule, 1 January 2021 is counted from 30 December 2019: its week starts 364 days
  // later, which gives week 53.
  if (n < one) one = week_one(--year, first_day, first_week);
  return static_cast<int>((week_start(n, first_day) - one) / 7 + 1);
}

DateTime add_months(DateTime date, std::int64_t months) {
  // Months are counted in one running number with January as 0, so any step carries into the year.
  // 31 January 2024 plus one month gives 24289, which is year 2024, month 2.
  const std::int64_t total = std::int64_t{date.year()} * 12 + (date.month() - 1) + months;
  const std::int64_t year = floor_div(total, 12);
  if (year < 100 || year > 9999) raise(kInvalidProcedureCall);
  const int month = static_cast<int>(total - year * 12) + 1;
  // A day the target month lacks becomes its last day, so 31 January 2024 plus one month is 29
  // February. The time of day is kept.
  const int day = std::min(date.day(), days_in_month(static_cast<int>(year), month));
  return DateTime::from_day_number(DateTime::day_number_of(static_cast<int>(year), month, day),
                                   date.time_micros());
}

// 0 to 29 are taken as 2000 to 2029 and 30 to 99 as 1930 to 1999; other values pass unchanged.
int two_digit_year(int year) {
  if (year >= 0 && year <= 29) return year + 2000;
  if (year >= 30 && year <= 99) return year + 1900;
  return year;
}

}  // namespace

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it is used as an index into the table.
  if (month < 1 || month > 12) raise(kInvalidProcedureCall);
  return kDays[month - 1] + (month == 2 && is_leap_year(year) ? 1 : 0);
}

DateTime DateAdd(std::string_view interval, double number, DateTime date) {
  const Interval unit = interval_of(interval);
  // NaN, infinities and huge counts must be refused before the cast, which is undefined for a
  // double that a 64-bit integer cannot hold.
  if (!std::isfinite(number) || std::fabs(number) > 1e12) raise(kInvalidProcedureCall);
  const auto n = static_cast<std::int64_t>(std::nearbyint(number));  // halves to even
  switch (unit) {
    case Interval::Year:
      return add_months(date, n * 12);
    case Interval::Quarter:
      return add_months(date, n * 3);
    case Interval::Month:
      return add_months(date, n);
    // All three add plain days: "w" with 3 moves the date three days on, not three weeks or three
    // working days. Weeks are "ww".
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
      return checked(DateTime::from_micros(date.micros() + n * DateTime::kMicrosPerDay));
    case Interval::Week:
      return checked(DateTime::from_micros(date.micros() + n * 7 * DateTime::kMicrosPerDay));
    case Interval::Hour:
      return checked(DateTime::from_micros(date.micros() + n * kMicrosPerHour));
    case Interval::Minute:
      return checked(DateTime::from_micros(date.micros() + n * kMicrosPerMinute));
    case Interval::Second:
      return checked(DateTime::from_micros(date.micros() + n * kMicrosPerSecond));
  }
  raise(kInvalidProcedureCall);
}

DateTime DateAdd(std::string_view interval, double number, const Variant& date) {
  return DateAdd(interval, number, date.to_date());
}

std::int64_t DateDiff(std::string_view interval, DateTime d1, DateTime d2, int first_day,
                      int first_week) {
  (void)first_week;  // the count of weeks does not depend on where week 1 begins
  const auto months = [](DateTime d) { return std::int64_t{d.year()} * 12 + d.month() - 1; };
  // Counts how many unit boundaries lie between the dates, not the time elapsed: from 10:59 to
  // 11:01 is one hour. The result is negative when d2 is the earlier date.
  const auto boundaries = [&](std::int64_t unit) {
    return floor_div(d2.micros(), unit) - floor_div(d1.micros(), unit);
  };
  switch (interval_of(interval)) {
    case Interval::Year:
      // Year, quarter and month also count boundaries, so 31 December to 1 January is 1 in each of
      // them.
      return d2.year() - d1.year();
    case Interval::Quarter:
      return floor_div(months(d2), 3) - floor_div(months(d1), 3);
    case Interval::Month:
      return months(d2) - months(d1);
    case Interval::DayOfYear:
    case Interval::Day:
      return d2.day_number() - d1.day_number();
    case Interval::Weekday:
      // Counts full spans of seven days, whereas "ww" below counts the week starts crossed. From a
      // Saturday to the Monday after it, "w" gives 0 and "ww" with Sunday weeks gives 1.
      return (d2.day_number() - d1.day_number()) / 7;
    case Interval::Week: {
      const int f = first_day_of(first_day);
      return (week_start(d2.day_number(), f) - week_start(d1.day_number(), f)) / 7;
    }
    case Interval::Hour:
      return boundaries(kMicrosPerHour);
    case Interval::Minute:
      return boundaries(kMicrosPerMinute);
    case Interval::Second:
      return boundaries(kMicrosPerSecond);
  }
  raise(kInvalidProcedureCall);
}

std::int64_t DateDiff(std::string_view interval, const Variant& d1, const Variant& d2,
                      int first_day, int first_week) {
  return DateDiff(interval, d1.to_date(), d2.to_date(), first_day, first_week);
}

int DatePart(std::string_view interval, DateTime date, int first_day, int first_week) {
  switch (interval_of(interval)) {
    case Interval::Year:
      return date.year();
    case Interval::Quarter:
      return (date.month() - 1) / 3 + 1;
    case Interval::Month:
      return date.month();
    case Interval::DayOfYear:
      // The difference from 1 January is 0 on that day itself, hence the added 1.
      return static_cast<int>(date.day_number() - DateTime::day_number_of(date.year(), 1, 1)) + 1;
    case Interval::Day:
      return date.day();
    case Interval::Weekday:
      return Weekday(date, first_day);
    case Interval::Week:
      // week_of_year does not check first_day itself, so it is resolved here; Weekday above does
      // so on its own.
      return week_of_year(date, first_day_of(first_day), first_week);
    case Interval::Hour:
      return date.hour();
    case Interval::Minute:
      return date.minute();
    case Interval::Second:
      return date.second();
  }
  raise(kInvalidProcedureCall);
}

int DatePart(std::string_view interval, const Variant& date, int first_day, int first_week) {
  return DatePart(interval, date.to_date(), first_day, first_week);
}

int Weekday(DateTime date, int first_day) {
  // The result runs from 1 to 7 counted from first_day: weekday 1 with first_day 2 gives (1 - 2 +
  // 7) % 7 + 1 = 7.
  return (date.weekday() - first_day_of(first_day) + 7) % 7 + 1;
}

int Weekday(const Variant& date, int first_day) { return Weekday(date.to_date(), first_day); }

DateTime DateSerial(int year, int month, int day) {
  // Months and days outside their usual range carry over. For 2024, 14, 0 the month count is
  // 24301, which is February 2025, and day 0 steps back from its first day to 31 January 2025.
  const std::int64_t total = std::int64_t{two_digit_year(year)} * 12 + (month - 1);
  const std::int64_t y = floor_div(total, 12);
  if (y < 100 || y > 9999) raise(kInvalidProcedureCall);
  const int m = static_cast<int>(total - y * 12) + 1;
  const std::int64_t n = DateTime::day_number_of(static_cast<int>(y), m, 1) + (day - 1);
  return checked(DateTime::from_day_number(n));
}

DateTime TimeSerial(int hour, int minute, int second) {
  // The parts are added up as seconds, so they may be negative or exceed 59: hour 1 with minute
  // -15 is 2700 seconds, or 00:45.
  const std::int64_t seconds = std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
  return checked(DateTime::from_micros(seconds * kMicrosPerSecond));
}

DateTime Now() { return clock().now(); }
// Date, Time and Timer each read the clock anew, so two calls can fall on either side of midnight.
// Code that needs the date and time of one moment should split a single Now().
DateTime Date() { return Now().date_part(); }
DateTime Time() { return DateTime::from_micros(Now().time_micros()); }
double Timer() { return static_cast<double>(Now().time_micros()) / kMicrosPerSecond; }

int Year(DateTime d) { return d.year(); }
int Month(DateTime d) { return d.month(); }
int Day(DateTime d) { return d.day(); }
int Hour(DateTime d) { return d.hour(); }
int Minute(DateTime d) { return d.minute(); }
int Second(DateTime d) { return d.second(); }
int Year(const Variant& d) { return d.to_date().year(); }
int Month(const Variant& d) { return d.to_date().month(); }
int Day(const Variant& d) { return d.to_date().day(); }
int Hour(const Variant& d) { return d.to_date().hour(); }
int Minute(const Variant& d) { return d.to_date().minute(); }
int Second(const Variant& d) { return d.to_date().second(); }

// Rounding comes before the date is taken apart, so 23:59:59.6 on 5 May shows as 6 May with no
// time. Rounding the seconds alone could not carry into the day.
std::string date_text(DateTime d) {
  // Shown to the second, the fraction rounded, as a date is written no finer.
  d = DateTime::from_micros(floor_div(d.micros() + kMicrosPerSecond / 2, kMicrosPerSecond) *
                            kMicrosPerSecond);
  const std::string time = fmt::format("{:02}:{:02}:{:02}", d.hour(), d.minute(), d.second());
  // Day number 0 is what parse_date gives for a time alone, so only the time is written, even at
  // midnight.
  if (d.day_number() == 0) return time;
  const bool day_first = regional().day_first;
  std::string text = fmt::format("{:02}/{:02}/{:04}", day_first ? d.day() : d.month(),
                                 day_first ? d.month() : d.day(), d.year());
  if (d.has_time()) text += " " + time;
  return text;
}

}  // namespace vb

namespace vb {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Splits "12/05/2024" into its numbers; all separators must be the same one.
bool split_numbers(std::string_view s, std::string_view separators, int (&out)[3], int& count,
                   int& first_width) {
  count = 0;
  char separator = 0;
  std::size_t i = 0;
  while (true) {
    const std::size_t start = i;
    // At most six digits are taken, which keeps the value within an int. A seventh digit is then
    // found where a separator must stand, and the text is refused.
    int value = 0;
    while (i < s.size() && is_digit(s[i]) && i - start < 6) value = value * 10 + (s[i++] - '0');
    // An empty part, from a leading, doubled or trailing separator, and a fourth number are both
    // refused here.
    if (i == start || count == 3) return false;
    if (count == 0) first_width = static_cast<int>(i - start);
    out[count++] = value;
    if (i == s.size()) return true;
    if (separators.find(s[i]) == std::string_view::npos) return false;
    if (separator != 0 && s[i] != separator) return false;
    separator = s[i++];
  }
}

std::optional<DateTime> read_day(std::string_view s) {
  int n[3] = {0, 0, 0};
  int count = 0;
  int first_width = 0;
  if (!split_numbers(s, "/-.", n, count, first_width)) return std::nullopt;
  int y = 0;
  int m = 0;
  int d = 0;
  // A first number of three or more digits is the year, so "2024-05-12" reads the same under any
  // regional order.
  if (count == 3 && first_width >= 3) {
    y = n[0], m = n[1], d = n[2];
  } else if (count >= 2) {
    const bool day_first = regional().day_first;
    // Day and month are not swapped when they do not fit the regional order. With two numbers the
    // year is the clock's current one.
    d = day_first ? n[0] : n[1];
    m = day_first ? n[1] : n[0];
    y = count == 3 ? n[2] : clock().now().year();
  } else {
    return std::nullopt;
  }
  // The test is on the value, not the digits written, so a last number of 24 becomes 2024. A year
  // written first stays as it stands.
  if (count == 3 && first_width < 3 && y < 100) y = two_digit_year(y);
  auto t = DateTime::try_from_parts(y, m, d);
  return t;
}

// "hh:mm[:ss[.ffffff]]" with an optional AM/PM; micros past midnight.
std::optional<std::int64_t> read_time(std::string_view s) {
  int half = 0;  // 1 AM, 2 PM
  if (s.size() >= 2) {
    std::string tail{s.substr(s.size() - 2)};
    for (char& c : tail) c = static_cast<char>(c | 0x20);
    if (tail == "am" || tail == "pm") {
      half = tail == "am" ? 1 : 2;
      // Blanks before the mark go with it, so "3:05 PM" and "3:05pm" read alike.
      s.remove_suffix(2);
      while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    }
  }
  int part[3] = {0, 0, 0};
  int count = 0;
  std::size_t i = 0;
  while (count < 3) {
    const std::size_t start = i;
    // A part has one or two digits; a third is left unread and makes the end check below refuse
    // the text.
    while (i < s.size() && is_digit(s[i]) && i - start < 2)
      part[count] = part[count] * 10 + (s[i++] - '0');
    if (i == start) return std::nullopt;
    ++count;
    if (i == s.size() || s[i] != ':') break;
    ++i;
  }
  int micro = 0;
  if (count == 3 && i < s.size() && s[i] == '.') {
    const std::size_t start = ++i;
    for (; i < s.size() && is_digit(s[i]) && i - start < 6; ++i) micro = micro * 10 + (s[i] - '0');
    if (i == start) return std::nullopt;
    // The fraction is padded to six digits, so ".5" is 500000 microseconds. More than six digits
    // are refused, as the seventh stays unread.
    for (std::size_t k = i - start; k < 6; ++k) micro *= 10;
  }
  // Hours and minutes are both required, so "5 PM" is not a time.
  if (i != s.size() || count < 2) return std::nullopt;
  int hour = part[0];
  if (half != 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and 3 PM
    // is 15.
    hour = hour % 12 + (half == 2 ? 12 : 0);
  }
  if (hour > 23 || part[1] > 59 || part[2] > 59) return std::nullopt;
  return hour * kMicrosPerHour + part[1] * kMicrosPerMinute + part[2] * kMicrosPerSecond + micro;
}

}  // namespace

std::optional<DateTime> parse_date(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // The first blank or "T" parts the day from the time, so "2024-05-12T10:30" and "2024-05-12
  // 10:30" read alike.
  const std::size_t cut = text.find_first_of(" T");
  const std::string_view first = text.substr(0, cut);
  if (first.find(':') != std::string_view::npos) {  // a time alone
    // The whole text is read, not just the piece before the cut, because a blank may part the time
    // from its AM or PM.
    const auto time = read_time(text);
    if (!time) return std::nullopt;
    return DateTime::from_micros(*time);
  }
  const auto day = read_day(first);
  if (!day) return std::nullopt;
  if (cut == std::string_view::npos) return day;
  std::string_view rest = text.substr(cut + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  // Once something parts the day from the rest, a valid time must follow; a day with unreadable
  // text behind it is refused as a whole.
  const auto time = read_time(rest);
  if (!time) return std::nullopt;
  return DateTime::from_micros(day->micros() + *time);
}

}  // namespace vb
