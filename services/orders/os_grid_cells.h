// How the service order form reads its grids' cells: an amount cut to cents (a cell holding no
// number counts 0) and a text trimmed (Null and Empty give "").
#pragma once

#include <string>

#include "platform/ui/report_record.h"
#include "platform/vb/convert.h"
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

}  // namespace services::grid_cells
