// The record of the first selected row of a sub-form's grid, as its change and remove commands
// take it (-1, or an empty key, when no row is selected or the row has no record), and the
// editor of a list-and-editor pair opened on one row of an item.
#pragma once

#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_control.h"
#include "platform/vb/strings.h"

namespace invoicing::subforms {

inline int selected_record(ui::ReportControl& grid) {
  ui::ReportSelectedRows& rows = grid.SelectedRows();
  if (rows.Count() == 0 || rows.Row(0).Record() == nullptr) return -1;
  return rows.Row(0).Record()->Index();
}

// The hidden key of the selected row, trimmed.
inline std::string selected_key(ui::ReportControl& grid, int key_column) {
  const int i = selected_record(grid);
  if (i < 0) return "";
  return vb::Trim(grid.Records().Record(i).Item(key_column).Value().text_or_empty());
}

// A fresh editor for the item, on the row of `row_key` (empty: a new row), shown modally and
// discarded; the editor saves by itself.
template <class Editor>
void run_editor(const std::string& item_key, const std::string& row_key) {
  Forms().unload<Editor>();
  Editor& editor = Forms().get<Editor>();
  editor.Fiot_Pkey(item_key);
  if (!row_key.empty()) editor.VoqLoad(row_key);
  editor.ShowModal();
  Forms().unload<Editor>();
}

}  // namespace invoicing::subforms
