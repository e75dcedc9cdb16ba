// How the service order form reads and writes its grids' cells: an amount cut to cents (a cell
// holding no number counts 0), a text trimmed (Null and Empty give ""), an amount with its
// caption in the "STANDARD" or "CURRENCY" display format, and the selected record.
#pragma once

#include <string>

#include "platform/ui/report_control.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace services::grid_cells {

inline vb::Currency money(const ui::ReportRecordItem& item) {
  const vb::Variant& v = item.Value();
  if (v.is_null() || v.is_empty() || !v.is_number()) return {};
  return vb::truncate_to(vb::CCur(v), 2);
}
inline vb::Currency money(const ui::ReportRecord& rec, int index) { return money(rec.Item(index)); }

inline std::string text(const ui::ReportRecordItem& item) {
  const vb::Variant& v = item.Value();
  return v.is_null() || v.is_empty() ? std::string() : vb::Trim(v.text_or_empty());
}
inline std::string text(const ui::ReportRecord& rec, int index) { return text(rec.Item(index)); }

inline std::string standard(vb::Currency v) { return vb::Format(vb::Variant(v), "Standard"); }
inline std::string currency(vb::Currency v) { return vb::Format(vb::Variant(v), "Currency"); }

inline void set_money(ui::ReportRecordItem& item, vb::Currency v, bool as_currency) {
  item.SetValue(vb::Variant(v));
  item.SetCaption(as_currency ? currency(v) : standard(v));
}

// The first selected row's record; null without one or on a group row.
inline ui::ReportRecord* selected_record(ui::ReportControl& grid) {
  if (grid.SelectedRows().Count() == 0) return nullptr;
  return grid.SelectedRows().Row(0).Record();
}

}  // namespace services::grid_cells
