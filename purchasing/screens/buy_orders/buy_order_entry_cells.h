// The cells of the entry form's item rows: a cell read as a number as the form reads every
// typed value (its text through SqlNumber with two decimals), its text, and a cell written with
// a value and the display text of a format.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/report_record.h"
#include "platform/vb/variant.h"

namespace purchasing::buy_orders::cells {

double num(const ui::ReportRecord& row, int col);
// A cell's number read with more decimals (quantities, prices).
double exact(const ui::ReportRecord& row, int col);
std::string text(const ui::ReportRecord& row, int col);
void put(ui::ReportRecord& row, int col, vb::Variant value, std::string_view format = {});
// The number rounded to the decimals a display format shows, read back ("STANDARD": 2).
double rounded(double value, std::string_view format);

}  // namespace purchasing::buy_orders::cells
