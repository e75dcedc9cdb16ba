// Cells of the entry form's grids: each holds a value (what totals, checks and saving read) and
// the text shown, the value in the column's format. A cell read as a number goes through
// SqlNumber with two decimals, as every amount the form reads back.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/report_record.h"
#include "platform/vb/format.h"
#include "platform/vb/variant.h"

namespace sales::order_entry::cells {

inline constexpr const char* kQtyFormat = "###,###,##0.00##";
inline constexpr const char* kForeignPriceFormat = "###,###,##0.00####";
inline constexpr const char* kPriceFormat = "###,###,##0.000###";

// Gives the record's item `index` the value and its text (the value formatted with `format`,
// or the value's text without one); the items before it are added empty when missing.
void set_cell(ui::ReportRecord& record, int index, const vb::Variant& value,
              std::string_view format = {});
// The same, the texts of a pass over many rows kept in `texts` (values repeat down a column).
void set_cell(vb::FormatCache& texts, ui::ReportRecord& record, int index, const vb::Variant& value,
              std::string_view format = {});
// The item's value as text ("" for an item not there or Null).
std::string text(const ui::ReportRecord& record, int index);
// The item's value read as a number (0 for nothing).
double number(const ui::ReportRecord& record, int index);
const vb::Variant& value(const ui::ReportRecord& record, int index);

}  // namespace sales::order_entry::cells
