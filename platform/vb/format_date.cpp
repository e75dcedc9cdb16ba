// vb::Format's date sections: the day, month, year, weekday, hour and the other fields of a
// date mask, in Portuguese, with the named date formats of the regional settings.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/dates.h"
#include "platform/vb/format_parts.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"

namespace vb::format_parts {

// ---------------------------------------------------------------------------------------------
// Date sections.

constexpr std::array<const char*, 12> kMonths = {"janeiro",  "fevereiro", "março",    "abril",
                                                 "maio",     "junho",     "julho",    "agosto",
                                                 "setembro", "outubro",   "novembro", "dezembro"};
constexpr std::array<const char*, 12> kMonthsShort = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                      "jul", "ago", "set", "out", "nov", "dez"};
// Indexed by d.weekday() - 1, so the order relies on weekday numbers running from 1 for Sunday to
// 7 for Saturday; kWeekdaysShort must keep the same order.
constexpr std::array<const char*, 7> kWeekdays = {"domingo",      "segunda-feira", "terça-feira",
                                                  "quarta-feira", "quinta-feira",  "sexta-feira",
                                                  "sábado"};
constexpr std::array<const char*, 7> kWeekdaysShort = {"dom", "seg", "ter", "qua",
                                                       "qui", "sex", "sáb"};

// Counts the units from `at` that carry the same letter in either case, at least 1, so "Mmm" is
// one run of three. `at` must lie inside the section.
int run_length(const Section& s, std::size_t at) {
  std::size_t end = at + 1;
  while (end < s.size() && s[end].lower() == s[at].lower()) ++end;
  return static_cast<int>(end - at);
}

// Matches `word` (lower case) against the raw units from `at`; returns the units' text.
std::optional<std::string> match_word(const Section& s, std::size_t at, std::string_view word) {
  // Checked first so that the loop can index s[at + k] for the whole word.
  if (at + word.size() > s.size()) return std::nullopt;
  std::string text;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (s[at + k].lower() != word[k]) return std::nullopt;
    // The comparison uses the lower-case letter but the text collected is the mask's own, which is
    // how a marker keeps its letter case.
    text += s[at + k].text;
  }
  return text;
}

// Maps a run of `n` equal letters, n at least 1, to its field. A run longer than the longest form
// takes that form.
DateField field_of_run(char letter, int n) {
  switch (letter) {
    case 'd': {
      constexpr DateField kDays[] = {DateField::Day,     DateField::Day2,      DateField::DayShort,
                                     DateField::DayName, DateField::ShortDate, DateField::LongDate};
      // Seven "d" give min(7, 6) - 1 = 5, the long date; an `n` of 0 would index before the table.
      return kDays[std::min(n, 6) - 1];
    }
    case 'm': {
      constexpr DateField kMonthFields[] = {DateField::Month, DateField::Month2,
                                            DateField::MonthShort, DateField::MonthName};
      return kMonthFields[std::min(n, 4) - 1];
    }
    case 'y':
      // Both "yy" and "yyy" give the two-digit year; four letters or more give the full one.
      return n == 1 ? DateField::DayOfYear : (n < 4 ? DateField::Year2 : DateField::Year4);
    case 'h':
      return n == 1 ? DateField::Hour : DateField::Hour2;
    case 'n':
      return n == 1 ? DateField::Minute : DateField::Minute2;
    case 's':
      return n == 1 ? DateField::Second : DateField::Second2;
    case 'w':
      return n == 1 ? DateField::Weekday : DateField::Week;
    default:
      // Reached for "q", the one letter left of those date_tokens passes here; the length of the
      // run makes no difference.
      return DateField::Quarter;
  }
}

// Reads an AM/PM marker at `at`: "AM/PM" and "A/P" keep the mask's letter case, "AMPM" shows
// the workstation's designators.
std::optional<DateToken> am_pm_at(const Section& s, std::size_t at, std::size_t& length) {
  if (auto t = match_word(s, at, "am/pm")) {
    length = 5;
    // Drops the slash and joins the halves, so "am/PM" becomes "amPM". date_field cuts the text in
    // the middle again, which needs both halves to be equally long.
    return DateToken{DateField::AmPm, t->substr(0, 2) + t->substr(3, 2)};
  }
  if (auto t = match_word(s, at, "ampm")) {
    length = 4;
    return DateToken{DateField::AmPm, "AMPM"};
  }
  if (auto t = match_word(s, at, "a/p")) {
    length = 3;
    return DateToken{DateField::AmPm, t->substr(0, 1) + t->substr(2, 1)};
  }
  return std::nullopt;
}

// Works in two passes: the first cuts the section into runs, markers and literals; the second
// settles which months are minutes, since that depends on the field before them.
std::vector<DateToken> date_tokens(const Section& s) {
  std::vector<DateToken> tokens;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i].lower();
    std::size_t length = 1;
    if (c != '\0' && std::string_view("dmyhnswq").find(c) != std::string_view::npos) {
      length = run_length(s, i);
      tokens.push_back({field_of_run(c, static_cast<int>(length)), {}});
    } else if (c == 'c') {
      tokens.push_back({DateField::GeneralDate, {}});
    } else if (c == 't' && run_length(s, i) == 5) {
      length = 5;
      tokens.push_back({DateField::LongTime, {}});
    } else if (auto marker = c == 'a' ? am_pm_at(s, i, length) : std::nullopt) {
      // am_pm_at has set `length`, so the loop steps over the whole marker. An "a" that starts no
      // marker is copied as a literal.
      tokens.push_back(*marker);
    } else {
      tokens.push_back({DateField::Literal, std::string(s[i].text)});
    }
    i += length;
  }
  // "m" and "mm" right after an hour are minutes.
  DateField last = DateField::Literal;
  // Literals are skipped so that the ":" of "hh:mm" does not part the hour from its minutes.
  // Another field in between does: in "hh:ss mm" the "mm" stays a month.
  for (DateToken& t : tokens) {
    if (t.field == DateField::Literal) continue;
    const bool after_hour = last == DateField::Hour || last == DateField::Hour2;
    if (after_hour && t.field == DateField::Month) t.field = DateField::Minute;
    if (after_hour && t.field == DateField::Month2) t.field = DateField::Minute2;
    // Keeps the field as changed: in "hh:mm mm" the first "mm" becomes minutes and the second, now
    // following minutes, stays the month.
    last = t.field;
  }
  return tokens;
}

// Declared ahead because date_field and format_date call each other: the short date, long date and
// long time are masks of their own. Those masks must not contain the same fields again, or the
// recursion would not end.
std::string format_date(const DateTime& d, std::string_view mask);

std::string date_field(const DateToken& t, const DateTime& d, bool twelve_hour) {
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour = twelve_hour ? (d.hour() % 12 == 0 ? 12 : d.hour() % 12) : d.hour();
  switch (t.field) {
    case DateField::Literal:
      return t.text;
    case DateField::Day:
      return std::to_string(d.day());
    case DateField::Day2:
      return fmt::format("{:02}", d.day());
    case DateField::DayShort:
      return kWeekdaysShort[d.weekday() - 1];
    case DateField::DayName:
      return kWeekdays[d.weekday() - 1];
    case DateField::ShortDate:
      return format_date(d, regional().day_first ? "dd/mm/yyyy" : "mm/dd/yyyy");
    case DateField::LongDate:
      // The escapes keep the "d" of "de" from being read as a day number. 3 March 2025 gives
      // "segunda-feira, 3 de março de 2025".
      return format_date(d, "dddd, d \\d\\e mmmm \\d\\e yyyy");
    case DateField::Weekday:
      return std::to_string(d.weekday());
    case DateField::Week:
      return std::to_string(DatePart("ww", d));
    case DateField::Month:
      return std::to_string(d.month());
    case DateField::Month2:
      return fmt::format("{:02}", d.month());
    case DateField::MonthShort:
      return kMonthsShort[d.month() - 1];
    case DateField::MonthName:
      return kMonths[d.month() - 1];
    case DateField::Minute:
      return std::to_string(d.minute());
    case DateField::Minute2:
      return fmt::format("{:02}", d.minute());
    case DateField::Quarter:
      // Integer division groups the months by three: March gives 2 / 3 + 1 = 1 and April 3 / 3 + 1
      // = 2.
      return std::to_string((d.month() - 1) / 3 + 1);
    case DateField::DayOfYear:
      return std::to_string(DatePart("y", d));
    case DateField::Year2:
      return fmt::format("{:02}", d.year() % 100);
    case DateField::Year4:
      return std::to_string(d.year());
    case DateField::Hour:
      return std::to_string(hour);
    case DateField::Hour2:
      return fmt::format("{:02}", hour);
    case DateField::Second:
      return std::to_string(d.second());
    case DateField::Second2:
      return fmt::format("{:02}", d.second());
    case DateField::AmPm: {
      // Uses the 24-hour value, not `hour`, which no longer tells morning from afternoon. Noon
      // counts as PM and midnight as AM.
      const bool pm = d.hour() >= 12;
      if (t.text == "AMPM") return pm ? "PM" : "AM";
      const std::size_t half = t.text.size() / 2;
      return pm ? t.text.substr(half) : t.text.substr(0, half);
    }
    case DateField::GeneralDate:
      return date_text(d);
    case DateField::LongTime:
      // The inner mask has no AM/PM marker, so this time stays on 24 hours even when the outer
      // mask has one.
      return format_date(d, "hh:nn:ss");
  }
  return {};
}

// To the nearest second, as CStr shows a date.
DateTime to_whole_second(const DateTime& d) {
  // Adds half a second, then rounds down. Division truncates toward zero, so a negative remainder
  // takes one more off: -1.7 s becomes -1.2 s, truncates to -1 and ends at -2.
  const std::int64_t s = DateTime::kMicrosPerSecond;
  const std::int64_t micros = d.micros() + s / 2;
  return DateTime::from_micros((micros / s - (micros % s < 0 ? 1 : 0)) * s);
}

// Appends the digits of a part that is never negative, zero-padded to `width`.
void append_part(std::string& out, int value, int width) {
  char digits[16];
  const auto length = std::to_chars(digits, digits + sizeof digits, value).ptr - digits;
  // `width` is a minimum; a longer number is written whole.
  if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
  out.append(digits, static_cast<std::size_t>(length));
}

std::string format_date_tokens(const DateTime& date, const std::vector<DateToken>& tokens) {
  // Must come before any field is read, because rounding can carry into all of them: 23:59:59.6
  // shows as 00:00:00 of the next day.
  const DateTime d = to_whole_second(date);
  // The whole mask is searched first, since a marker usually stands after the hour it affects.
  const bool twelve_hour = std::any_of(
      tokens.begin(), tokens.end(), [](const DateToken& t) { return t.field == DateField::AmPm; });
  // Grids format a date per row: the day's parts are worked out once for the whole mask and
  // the numeric fields written in place, the others as date_field writes them.
  int year = -1, month = 0, day = 0;
  // Runs only for masks that show a day, month or full year. A `year` below 0 means not yet worked
  // out; for a date whose year is itself negative the parts are merely read again at each use.
  const auto civil = [&] {
    if (year < 0) {
      year = d.year();
      month = d.month();
      day = d.day();
    }
  };
  std::string out;
  out.reserve(24);
  for (const DateToken& t : tokens) {
    switch (t.field) {
      case DateField::Literal:
        out += t.text;
        break;
      case DateField::Day:
      case DateField::Day2:
        civil();
        append_part(out, day, t.field == DateField::Day2 ? 2 : 1);
        break;
      case DateField::Month:
      case DateField::Month2:
        civil();
        append_part(out, month, t.field == DateField::Month2 ? 2 : 1);
        break;
      case DateField::Year4:
        civil();
        // A year still negative after civil() is a real one, and append_part's padding is not
        // meant for a minus sign.
        if (year < 0) {
          out += date_field(t, d, twelve_hour);
        } else {
          append_part(out, year, 1);
        }
        break;
      case DateField::Minute:
      case DateField::Minute2:
        append_part(out, d.minute(), t.field == DateField::Minute2 ? 2 : 1);
        break;
      case DateField::Second:
      case DateField::Second2:
        append_part(out, d.second(), t.field == DateField::Second2 ? 2 : 1);
        break;
      case DateField::Hour:
      case DateField::Hour2: {
        const int hour = twelve_hour ? (d.hour() % 12 == 0 ? 12 : d.hour() % 12) : d.hour();
        append_part(out, hour, t.field == DateField::Hour2 ? 2 : 1);
        break;
      }
      default:
        out += date_field(t, d, twelve_hour);
    }
  }
  return out;
}

std::string format_date_section(const DateTime& date, const Section& section) {
  return format_date_tokens(date, date_tokens(section));
}

std::string format_date(const DateTime& d, std::string_view mask) {
  // Only the mask's first section is used; any others are ignored.
  return format_date_section(d, split_sections(mask).front());
}

}  // namespace vb::format_parts
