/*
 * Builds the goal rows in two steps: goal_rows sets each period's first day, goal and time share
 * from the goals that load_goals read, then load_achieved fills in the sales from those first
 * days. goal_rows must therefore run before load_achieved. Both queries take their seller or group
 * restriction from choice_terms, so goals and sales cover the same people.
 */
#include "analytics/start_panel/seller_goals.h"

#include <cmath>

#include "analytics/start_panel/panel_condition.h"
#include "core/data/marn_generic_data.h"
#include "platform/vb/dates.h"

namespace analytics::start_panel {
namespace {

double cents(double v) { return std::round(v * 100) / 100; }

// Works on dates without their time of day, so the result is a count of calendar days.
std::int64_t days_between(vb::DateTime a, vb::DateTime b) {
  return b.date_part().day_number() - a.date_part().day_number();
}

// Who the goals and sales are of.
void choice_terms(Condition& c, const std::string& seller, const GroupChoice& group,
                  const std::string& column, bool direct_group) {
  // A given seller ends the choice here, and the group is not looked at.
  if (!seller.empty()) {
    c.equals(column, seller);
    return;
  }
  // The goals query reads Seller itself and can name the column; the sales query has just the
  // order's seller key and looks the group up.
  const std::string grupo =
      direct_group ? std::string("sell_grupo")
                   : "(SELECT sell_grupo FROM Seller WHERE sell_pkey = " + column + ")";
  // A null or blank group counts as no group. With kind None no part is added, so everyone is
  // included.
  if (group.kind == GroupChoice::NoGroup)
    c.add("COALESCE(TRIM(" + grupo + "), '') = ''");
  else if (group.kind == GroupChoice::Named)
    c.add("TRIM(" + grupo + ") = " + c.param(db::Value(group.name)));
}

}  // namespace

// The share is rounded to two decimals before the comparison, so 98.996 becomes 99.00 and gives 0,
// not -1.
int GoalRow::indicator() const {
  const double share = std::round(projected_share() * 100) / 100;
  return share < 99 ? -1 : share > 101 ? 1 : 0;
}

std::array<GoalRow, 5> goal_rows(vb::DateTime today, const SellerGoals& goals) {
  const int y = today.year(), m = today.month();
  const vb::DateTime day = today.date_part();
  std::array<GoalRow, 5> rows;
  for (int i = 0; i < 5; ++i) rows[i].name = kGoalPeriods[i];
  // The week: from Sunday; Monday to Saturday are its six working days.
  const int from_monday = (vb::Weekday(day) + 5) % 7 + 1;  // Monday 1 .. Sunday 7
  // On a Wednesday the weekday is 4, so the week began 3 days earlier; from_monday is 3 and the
  // share 3 / 6 = 50.
  rows[0].first_day = vb::DateAdd("d", -(vb::Weekday(day) - 1), day);
  rows[0].goal = cents(goals.annual / 52);
  // Sunday's share of 0 makes projected() return the achieved sales as they are instead of
  // dividing by 0.
  rows[0].time_share = from_monday == 7 ? 0 : from_monday / 6.0 * 100;
  // The month.
  rows[1].first_day = vb::DateSerial(y, m, 1);
  rows[1].goal = goals.months[m - 1];
  // Today counts as gone: the 15th of a 30-day month gives 50.
  rows[1].time_share = static_cast<double>(day.day()) / vb::days_in_month(y, m) * 100;
  // The quarter.
  const int q = (m - 1) / 3;
  // May gives q = 1: the quarter starts on 1 April and adds months[3] to months[5].
  rows[2].first_day = vb::DateSerial(y, q * 3 + 1, 1);
  rows[2].goal = goals.months[q * 3] + goals.months[q * 3 + 1] + goals.months[q * 3 + 2];
  const vb::DateTime next_quarter = vb::DateAdd("m", 3, rows[2].first_day);
  // The + 1 counts today as gone: 15 May is 44 days after 1 April, so 45 of 91 days.
  rows[2].time_share = static_cast<double>(days_between(rows[2].first_day, day) + 1) /
                       days_between(rows[2].first_day, next_quarter) * 100;
  // The half-year and the year count from 0 on their first day to 100 on their last.
  rows[3].first_day = vb::DateSerial(y, m <= 6 ? 1 : 7, 1);
  rows[3].goal = cents(goals.annual / 2);
  const vb::DateTime next_half = vb::DateAdd("m", 6, rows[3].first_day);
  // Today is not counted here, so the divisor is one day less: 30 June of a common year is 180 of
  // 180.
  rows[3].time_share = static_cast<double>(days_between(rows[3].first_day, day)) /
                       (days_between(rows[3].first_day, next_half) - 1) * 100;
  rows[4].first_day = vb::DateSerial(y, 1, 1);
  rows[4].goal = goals.annual;
  rows[4].time_share = static_cast<double>(days_between(rows[4].first_day, day)) /
                       (days_between(rows[4].first_day, vb::DateSerial(y + 1, 1, 1)) - 1) * 100;
  return rows;
}

// Sums without GROUP BY return one row even when no seller matches, so the row is read without an
// end test.
SellerGoals load_goals(const std::string& seller, const GroupChoice& group) {
  Condition c;
  choice_terms(c, seller, group, "sell_pkey", true);
  std::string sql = "SELECT";
  for (int m = 1; m <= 12; ++m)
    sql += std::string(m > 1 ? "," : "") + " COALESCE(SUM(sell_meta_mes_" + std::to_string(m) +
           "), 0) AS m" + std::to_string(m);
  sql += " FROM Seller WHERE " + (c.text.empty() ? std::string("TRUE") : c.text);
  db::Recordset rs = Marn_Generic::ExecuteSQL(sql, c.params);
  SellerGoals g;
  // Columns are read by position, so the select list must stay in month order.
  for (int m = 0; m < 12; ++m) {
    g.months[m] = rs.Fields(m).Value().to_double();
    g.annual += g.months[m];
  }
  return g;
}

// Reads the five sums in one statement, each limited by its own FILTER to sales since that row's
// first day.
void load_achieved(std::array<GoalRow, 5>& rows, vb::DateTime today, const std::string& seller,
                   const GroupChoice& group) {
  Condition c;
  // Bound first, so it is $1 although it appears late in the statement; what matters is that each
  // placeholder keeps the number it got when bound.
  const std::string end =
      c.param(db::Value(vb::DateTime::from_day_number(today.date_part().day_number() + 1)));
  std::string columns;
  for (size_t i = 0; i < rows.size(); ++i)
    columns += std::string(i ? ", " : "") +
               "COALESCE(SUM(seli_unit_pric * (seli_qty - COALESCE(seli_qty_cancelado, 0)))"
               " FILTER (WHERE vivi_regi_date >= " +
               c.param(db::Value(rows[i].first_day)) + "::timestamp), 0) AS p" + std::to_string(i);
  // The earliest first day bounds the one read.
  vb::DateTime earliest = rows[0].first_day;
  // The year's first day is not always the earliest: early in January the week can begin in
  // December.
  for (const GoalRow& r : rows) earliest = std::min(earliest, r.first_day);
  c.add("vivi_regi_date >= " + c.param(db::Value(earliest)) + "::timestamp AND vivi_regi_date < " +
        end + "::timestamp AND moty_venda = 1");
  choice_terms(c, seller, group, "vivi_sell_fkey", false);
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT " + columns +
          " FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
          " INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey WHERE " +
          c.text,
      c.params);
  // Sum i belongs to row i, as the columns were built in the rows' order.
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i].achieved = rs.Fields(static_cast<int>(i)).Value().to_double();
}

}  // namespace analytics::start_panel
