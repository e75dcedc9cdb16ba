/*
 * Works out the dates and texts of recurring titles: a day within a month, a count of working
 * days, and placeholders filled from a date. The functions share no state and can be called in any
 * order. Inside the text expansion the order of replacements matters, because some placeholders
 * begin with others.
 */
#include "finance/recurring/recurring_dates.h"

#include "platform/db/value.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::recurring {
namespace {

bool working(const vb::DateTime& d) {
  const int w = vb::Weekday(d);  // 1 Sunday .. 7 Saturday
  return w != vb::vbSunday && w != vb::vbSaturday;
}

std::string part(const vb::DateTime& d, const char* format) {
  return vb::Format(db::Value(d), format);
}

// Every occurrence of `what`, letters compared without regard to case.
std::string replace_all(const std::string& text, const std::string& what, const std::string& by) {
  return vb::Replace(text, what, by, 1, -1, vb::vbTextCompare);
}

// "março" as "Março": the month name as written in a title.
std::string capitalised(const std::string& name) {
  return vb::UCase(vb::Left(name, 1)) + vb::Mid(name, 2);
}

}  // namespace

vb::DateTime Calcular_Data_Dia(const vb::DateTime& base, int day, bool move_weekend) {
  // Day 0 of the next month is this month's last day; in December, month 13 rolls into January,
  // giving 31 December.
  const int last = vb::Day(vb::DateSerial(base.year(), base.month() + 1, 0));
  vb::DateTime d = vb::DateSerial(base.year(), base.month(), day > last ? last : day);
  if (move_weekend) {
    if (vb::Weekday(d) == vb::vbSaturday) d = vb::DateAdd("d", 2, d);
    if (vb::Weekday(d) == vb::vbSunday) d = vb::DateAdd("d", 1, d);
  }
  return d;
}

vb::DateTime working_day_due(const vb::DateTime& first_of_month, int n, bool payable) {
  vb::DateTime d = first_of_month;
  // A receivable starts at 1 on a working first. From Monday 1 September 2025 with n 5 it ends on
  // the 5th, a payable on the 8th.
  int count = !payable && working(d) ? 1 : 0;
  while (count < n) {
    d = vb::DateAdd("d", 1, d);
    if (working(d)) ++count;
  }
  return d;
}

std::string Substituir_Variaveis(const std::string& text, const vb::DateTime& date) {
  std::string out = text;
  if (date.month() == 1) {
    out = replace_all(out, "@MM-1@ANO", "@MM-1@ANO-1");
    out = replace_all(out, "@MM-1/@ANO", "@MM-1/@ANO-1");
  }
  // Counts down so that "@DIA-15" is not taken as "@DIA-1" followed by a 5.
  for (int n = 60; n >= 1; --n) {
    const std::string offset = std::to_string(n);
    out = replace_all(out, "@DIA-" + offset, part(vb::DateAdd("d", -n, date), "dd"));
    const vb::DateTime month = vb::DateAdd("m", -n, date);
    out = replace_all(out, "@MMMM-" + offset, capitalised(part(month, "mmmm")));
    out = replace_all(out, "@MMM-" + offset, capitalised(part(month, "mmm")));
    out = replace_all(out, "@MM-" + offset, part(month, "mm"));
    out = replace_all(out, "@ANO-" + offset, part(vb::DateAdd("yyyy", -n, date), "yyyy"));
  }
  // Bare names come last, since "@MM" would eat the start of "@MM-1"; "@MMMM" precedes "@MMM" and
  // "@MM" likewise.
  out = replace_all(out, "@DIA", part(date, "dd"));
  out = replace_all(out, "@MMMM", capitalised(part(date, "mmmm")));
  out = replace_all(out, "@MMM", capitalised(part(date, "mmm")));
  out = replace_all(out, "@MM", part(date, "mm"));
  out = replace_all(out, "@ANO", part(date, "yyyy"));
  return out;
}

}  // namespace finance::recurring
