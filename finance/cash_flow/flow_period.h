// The periods the cash-flow views are laid out by: a day, a month or a year.
#pragma once

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::cash_flow {

// A period column: year, month (0 by year) and day (0 by month or year).
struct Period {
  int year = 0;
  int month = 0;
  int day = 0;
  auto operator<=>(const Period&) const = default;
};

enum class Granularity { Day, Month, Year };

// The period of a date at a granularity.
Period period_of(const vb::DateTime& date, Granularity g);

// The amounts of one period of a cash-flow chart: receipts, payments (positive), their net and,
// in the projected chart, the balance after the period's last row.
struct ChartPeriod {
  Period period;
  vb::Currency income;
  vb::Currency expense;
  vb::Currency total;
  vb::Currency balance;
};

}  // namespace finance::cash_flow
