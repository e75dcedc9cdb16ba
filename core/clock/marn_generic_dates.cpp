#include "core/clock/marn_generic_dates.h"

#include <bitset>

#include "core/session/session_context.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace Marn_Generic {
namespace {

// The holidays that apply to the session: $1 the branch, $2 the company.
constexpr std::string_view kHolidayApplies =
    "(EXISTS (SELECT 1 FROM site_holiday s"
    "          WHERE s.siho_holi_fkey = h.holi_pkey AND s.siho_site = $1)"
    " OR (h.holi_ente = $2 AND NOT EXISTS (SELECT 1 FROM site_holiday s"
    "                                      WHERE s.siho_holi_fkey = h.holi_pkey)))";

// A day search that finds no working day within this many days has met a calendar in which
// every day is a holiday; without the bound it would never end.
constexpr int kMaxDaysSearched = 400;

vb::DateTime add_days(vb::DateTime date, long days) {
  return vb::DateTime::from_day_number(date.day_number() + days, date.time_micros());
}

bool is_weekend(vb::DateTime date) {
  int weekday = date.weekday();
  return weekday == vb::vbSaturday || weekday == vb::vbSunday;
}

// The session's holidays, read once for one due-date calculation.
class HolidayCalendar {
 public:
  HolidayCalendar() {
    SessionContext& session = Session();
    std::string sql = "SELECT DISTINCT h.holi_mont, h.holi_day FROM holiday h WHERE ";
    sql += kHolidayApplies;
    db::Recordset rs = session.Connection().open(sql, {session.BranchCode, session.CompanyCode});
    for (; !rs.EOF_(); rs.MoveNext()) {
      int month = static_cast<int>(rs.Fields(0).Value().to_long());
      int day = static_cast<int>(rs.Fields(1).Value().to_long());
      if (month >= 1 && month <= 12 && day >= 1 && day <= 31) days_.set(index(month, day));
    }
  }

  bool is_holiday(vb::DateTime date) const { return days_.test(index(date.month(), date.day())); }
  bool is_working_day(vb::DateTime date) const { return !is_weekend(date) && !is_holiday(date); }

  // Rule 1's adjustment: a Saturday or Sunday goes to the next Monday, a holiday one day on,
  // until the date is neither.
  vb::DateTime to_working_day_by_weekend_rule(vb::DateTime date) const {
    for (int searched = 0; searched < kMaxDaysSearched;) {
      int weekday = date.weekday();
      if (weekday == vb::vbSaturday) {
        date = add_days(date, 2);
        searched += 2;
      } else if (weekday == vb::vbSunday || is_holiday(date)) {
        date = add_days(date, 1);
        searched += 1;
      } else {
        return date;
      }
    }
    raise_no_working_day();
  }

  // The next working day after `date`.
  vb::DateTime next_working_day(vb::DateTime date) const {
    for (int searched = 0; searched < kMaxDaysSearched; ++searched) {
      date = add_days(date, 1);
      if (is_working_day(date)) return date;
    }
    raise_no_working_day();
  }

  vb::DateTime first_working_day_from(vb::DateTime date) const {
    return is_working_day(date) ? date : next_working_day(date);
  }

 private:
  static std::size_t index(int month, int day) {
    return static_cast<std::size_t>(month * 32 + day);
  }
  [[noreturn]] static void raise_no_working_day() {
    throw vb::RuntimeError(vb::kInvalidProcedureCall, "Não há dia útil no calendário de feriados.",
                           "Marn_Generic.CalcDueDate()");
  }

  std::bitset<13 * 32> days_;
};

}  // namespace

bool IsHoliday(vb::DateTime date) {
  SessionContext& session = Session();
  std::string sql = "SELECT 1 FROM holiday h WHERE h.holi_mont = $3 AND h.holi_day = $4 AND ";
  sql += kHolidayApplies;
  sql += " LIMIT 1";
  db::Recordset rs = session.Connection().open(
      sql, {session.BranchCode, session.CompanyCode, date.month(), date.day()});
  return !rs.EOF_();
}

vb::DateTime CalcDueDate(long days, int rule, int year, int month, int day) {
  vb::DateTime date = vb::DateSerial(year, month, day == 0 ? 1 : day);
  HolidayCalendar calendar;
  if (rule != kWorkingDays) {
    return calendar.to_working_day_by_weekend_rule(add_days(date, days));
  }
  date = calendar.first_working_day_from(date);
  for (long counted = 0; counted < days; ++counted) date = calendar.next_working_day(date);
  return date;
}

vb::DateTime CalcDueDate(long days, int rule, int year, int month, const db::Value& /*unused*/,
                         int day) {
  return CalcDueDate(days, rule, year, month, day);
}

long DaysToMonthEnd(vb::DateTime date) {
  return vb::days_in_month(date.year(), date.month()) - date.day();
}

vb::DateTime CalcDueDateByPeriod(vb::DateTime& base, long days, int rule,
                                 std::string_view deviation) {
  std::string code = vb::UCase(vb::Trim(deviation));
  int weekday = base.weekday();
  int day = base.day();
  long shift = 0;
  if (code == "DFS1") {
    shift = 7 - weekday;
  } else if (code == "DFS2") {
    shift = 8 - weekday;
  } else if (code == "DFD") {
    shift = day <= 10 ? 10 - day : day <= 20 ? 20 - day : DaysToMonthEnd(base);
  } else if (code == "DFQ") {
    shift = day <= 15 ? 15 - day : DaysToMonthEnd(base);
  } else if (code == "DFM") {
    shift = DaysToMonthEnd(base);
  }
  if (shift > 0) base = add_days(base, shift);
  return CalcDueDate(days, rule, base.year(), base.month(), base.day());
}

}  // namespace Marn_Generic
