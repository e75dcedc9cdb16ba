/*
 * Reads and writes the cells of item rows by column. A column without an item reads as 0 or as
 * empty text, so callers need no check; writing keeps the raw value and the shown caption apart.
 */
#include "purchasing/screens/buy_orders/buy_order_entry_cells.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace purchasing::buy_orders::cells {

double num(const ui::ReportRecord& row, int col) {
  const ui::ReportRecordItem* item = row.find_item(col);
  if (item == nullptr) return 0;
  return Marn_Generic::SqlNumberValue(item->Value(), 2);
}

double exact(const ui::ReportRecord& row, int col) {
  const ui::ReportRecordItem* item = row.find_item(col);
  if (item == nullptr) return 0;
  return Marn_Generic::SqlNumberValue(item->Value(), 6);
}

std::string text(const ui::ReportRecord& row, int col) {
  const ui::ReportRecordItem* item = row.find_item(col);
  return item == nullptr ? std::string() : item->Value().text_or_empty();
}

void put(ui::ReportRecord& row, int col, vb::Variant value, std::string_view format) {
  ui::ReportRecordItem& item = row.Item(col);
  // The caption is formatted first because `value` is moved from just below.
  std::string caption = format.empty() ? value.text_or_empty() : vb::Format(value, format);
  item.SetValue(std::move(value));
  item.SetCaption(std::move(caption));
}

double rounded(double value, std::string_view format) {
  int decimals = 2;
  const std::size_t dot = format.find('.');
  // Counts the characters after the dot: "#0.000" has 6 with the dot at 2, so 6 - 2 - 1 = 3
  // decimals.
  if (dot != std::string_view::npos) decimals = static_cast<int>(format.size() - dot - 1);
  return vb::round_half_away(value, decimals);
}

}  // namespace purchasing::buy_orders::cells
