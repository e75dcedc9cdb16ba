// The seller goals panel's figures: for the week, month, quarter, half-year and year that hold
// today, the goal taken from the sellers' monthly goals, the sales entered from the period's
// first day up to today, the share of the period gone by, and the sales extrapolated to the
// whole period. The goals and the sales follow the same choice: one seller, or the sellers of
// a group (or without one), or everyone.
#pragma once

#include <array>
#include <string>

#include "analytics/start_panel/panel_rules.h"
#include "platform/vb/datetime.h"

namespace analytics::start_panel {

inline constexpr const char* kGoalPeriods[] = {"Semanal", "Mensal", "Trimestral", "Semestral",
                                               "Anual"};

struct GoalRow {
  const char* name = "";
  vb::DateTime first_day;
  double goal = 0, achieved = 0, time_share = 0;
  double achieved_share() const { return goal > 0 ? achieved / goal * 100 : 0; }
  double projected() const { return time_share > 0 ? achieved * 100 / time_share : achieved; }
  double projected_share() const { return goal > 0 ? projected() / goal * 100 : 0; }
  // -1 below 99, 0 from 99 to 101, 1 above 101.
  int indicator() const;
};

struct SellerGoals {
  double annual = 0;                // the twelve months of every seller, a missing month as 0
  std::array<double, 12> months{};  // each month's goals
};

// The five rows of `today` (achieved left at 0): the weekly goal is the year's over 52 and its
// share counts Monday to Saturday (Sunday, the week's first day, is 0); the others count
// calendar days.
std::array<GoalRow, 5> goal_rows(vb::DateTime today, const SellerGoals& goals);

// The goals of the choice (a seller wins over a group).
SellerGoals load_goals(const std::string& seller, const GroupChoice& group);
// The sales orders' value from each row's first day to the end of today, net of cancelled
// quantities, of the same choice.
void load_achieved(std::array<GoalRow, 5>& rows, vb::DateTime today, const std::string& seller,
                   const GroupChoice& group);

}  // namespace analytics::start_panel
