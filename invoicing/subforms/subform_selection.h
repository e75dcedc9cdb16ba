// The record of the first selected row of a sub-form's grid, as its change and remove commands
// take it: -1 when no row is selected or the row has no record.
#pragma once

#include "platform/ui/report_control.h"

namespace invoicing::subforms {

inline int selected_record(ui::ReportControl& grid) {
  ui::ReportSelectedRows& rows = grid.SelectedRows();
  if (rows.Count() == 0 || rows.Row(0).Record() == nullptr) return -1;
  return rows.Row(0).Record()->Index();
}

}  // namespace invoicing::subforms
