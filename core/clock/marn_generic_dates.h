// Due dates of instalments over the holiday calendar. A working day is neither a Saturday, a
// Sunday nor a holiday of the session's company or branch (`holiday`, matched by month and
// day every year). Due dates count calendar days and then move to a working day, or count
// working days only.
#pragma once

#include <string_view>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace Marn_Generic {

// Day-count rules of CalcDueDate.
enum DueDateRule : int {
  kCalendarDays = 1,  // the base plus the days, then forward to a working day
  kWorkingDays = 2,   // forward to a working day, then count working days only
};

// True when the date's month and day is a holiday of the session's branch (a `holiday` row
// linked to it through `site_holiday`) or of the session's company (a row of `holi_ente` =
// the company that is linked to no branch).
bool IsHoliday(vb::DateTime date);

// The due date `days` days after year-month-day (a day of 0 counts as the 1st; days and months
// past their ends carry over as DateSerial does). Any rule other than 2 counts calendar days.
// Raises run-time error 5 when the holidays leave no working day in a whole year.
vb::DateTime CalcDueDate(long days, int rule, int year, int month, int day = 0);
// The same, for the callers that pass a fifth argument, which has no effect.
vb::DateTime CalcDueDate(long days, int rule, int year, int month, const db::Value& unused,
                         int day);

// First moves `base` forward to the end of the period its deviation code names (trimmed, any
// case): "DFS1" the Saturday of its week (weeks begin on Sunday), "DFS2" the next Sunday (a
// Sunday moves a week), "DFD" the 10th, the 20th or the month's last day, "DFQ" the 15th or
// the month's last day, "DFM" the month's last day; any other code leaves it. Then gives
// CalcDueDate(days, rule, year, month, day of the moved base); its time of day plays no part.
vb::DateTime CalcDueDateByPeriod(vb::DateTime& base, long days, int rule,
                                 std::string_view deviation);

// The days from the date to the last day of its month (0 on the last day).
long DaysToMonthEnd(vb::DateTime date);

}  // namespace Marn_Generic
