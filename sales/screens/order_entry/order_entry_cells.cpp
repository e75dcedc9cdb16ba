/*
 * Writes and reads grid cells by index, keeping a cell's value apart from its caption: both
 * set_cell forms store the value unformatted, and text and number go through value, so what they
 * return does not depend on the display format.
 */
#include "sales/screens/order_entry/order_entry_cells.h"

#include "core/data/marn_generic_sql.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

namespace sales::order_entry::cells {

void set_cell(ui::ReportRecord& record, int index, const vb::Variant& value,
              std::string_view format) {
  while (record.ItemCount() <= index) record.AddItem();
  ui::ReportRecordItem& item = record.Item(index);
  item.SetValue(value);
  item.SetCaption(format.empty() ? value.text_or_empty() : vb::Format(value, format));
}

void set_cell(vb::FormatCache& texts, ui::ReportRecord& record, int index, const vb::Variant& value,
              std::string_view format) {
  while (record.ItemCount() <= index) record.AddItem();
  ui::ReportRecordItem& item = record.Item(index);
  item.SetValue(value);
  item.SetCaption(format.empty() ? value.text_or_empty() : texts(value, format));
}

const vb::Variant& value(const ui::ReportRecord& record, int index) {
  // Static because a reference to it is returned; a missing item then reads as an empty value, and
  // callers need not test for null.
  static const vb::Variant kEmpty;
  const ui::ReportRecordItem* item = record.find_item(index);
  return item == nullptr ? kEmpty : item->Value();
}

std::string text(const ui::ReportRecord& record, int index) {
  return value(record, index).text_or_empty();
}

double number(const ui::ReportRecord& record, int index) {
  return Marn_Generic::SqlNumberValue(value(record, index), 2);
}

}  // namespace sales::order_entry::cells
