// The cells of the information centre's lists and grids: a column of a row trimmed, or shown
// in a format (empty for Null), as every list of the centre writes them.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/db/recordset.h"
#include "platform/ui/list_view.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre::cells {

inline constexpr const char* kAmount = "Standard";
inline constexpr const char* kDate = "dd/mm/yyyy";

inline std::string text(const db::Recordset& rs, const char* column) {
  return vb::Trim(rs.Fields(column).Value().text_or_empty());
}
inline std::string shown(const db::Recordset& rs, const char* column, const char* mask) {
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() ? std::string() : vb::Format(v, mask);
}

struct Column {
  const char* header;
  int width;  // twips; 0 hides the column (a key the commands read)
  int alignment;
};
// The list's columns, in report view with the whole row selected.
inline void columns(ui::ListView& list, std::initializer_list<Column> cols) {
  list.ClearColumns();
  for (const Column& c : cols) list.AddColumn(-1, {}, c.header, c.width, c.alignment);
  list.SetView(ui::lvwReport);
  list.SetFullRowSelect(true);
}

}  // namespace analytics::sales_centre::cells
