// The lead-time grid and chart of the production orders and of the confection wizard, and
// the generic list window in which the checks of mod_OP show what stands in the way.
#pragma once

#include <string>
#include <vector>

#include "production/checks/mod_OP.h"

namespace ui {
class Chart;
class ReportControl;
}  // namespace ui

namespace production::mod_OP {

// Fills the grid with one row per product (Lead_Time_Rows) and the footer with the total lead
// time, then draws the chart from it; returns the rows as computed (empty, with the grid and
// the chart left alone, for an empty key list). The axis title is the description of the
// product whose lead time is shown.
std::vector<LeadTimeRow> Fill_Lead_Time_Grid(const std::vector<std::string>& product_keys,
                                             ui::ReportControl& grid, ui::Chart& chart,
                                             const std::string& axis_title);
// Draws the grid's rows as a time chart: the overlapping products as bars from day 0, the
// summed ones one after another from the longest overlap, marked by a constant line; rows of
// an unknown kind are not drawn.
void Fill_Lead_Time_Chart(ui::ReportControl& grid, ui::Chart& chart, const std::string& axis_title);

// Installs the checks' list window in check_lists().
void install_check_lists();

}  // namespace production::mod_OP
