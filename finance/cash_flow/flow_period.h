// The periods the cash-flow views are laid out by: a day, a month or a year.
#pragma once

#include <string>
#include <string_view>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Recordset;
}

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

// The select list of a date column's period as "Ano", "Mes" (0 by year) and "Dia" (0 unless
// by day), and the period of a row read with it.
std::string period_columns(std::string_view column, Granularity g);
Period period_at(db::Recordset& rs);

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
