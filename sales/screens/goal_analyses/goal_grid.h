// How the goal analyses lay their results out in the goals grid: a column look per result
// column (a key column gets no grid column, so no field chooser offers it), the grid rebuilt
// from a result, and the shown texts of the money and percentage cells.
#pragma once

#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/ui/constants.h"
#include "platform/ui/report_control.h"
#include "platform/vb/currency.h"

namespace sales::goals {

inline constexpr int L = ui::vbLeftJustify, R = ui::vbRightJustify, C = ui::vbCenter;

struct Look {
  int align = L;
  int width = 0;
  bool shown = true;
  bool key = false;
};
inline constexpr Look kKey{L, 0, false, true};

// The grid emptied of rows, groups and footer, then a column per result column as `looks`
// give them (those past the list are keys) and a record per row; not populated.
void bind(ui::ReportControl& grid, db::Recordset& rs, const std::vector<Look>& looks);

// The cell's value as money text; a value as a percentage with two decimals ("25,00%").
void show_money(ui::ReportRecordItem& item);
std::string percent2(double value);
// The cell's value set to `value` and shown with two decimals followed by "%".
void set_percent(ui::ReportRecordItem& item, double value);
void set_money(ui::ReportRecordItem& item, vb::Currency value);

// The rows grouped by the column of `item`, groups ascending.
void group_by(ui::ReportControl& grid, int item);

// The goals of `captions` repeat, letter case aside: the first one repeated, else empty.
std::string repeated(const std::vector<std::string>& captions);

}  // namespace sales::goals
