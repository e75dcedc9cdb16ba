// The summary panels' grids bound to a query: one column per field, captioned with the field's
// name, with its relative width (0 hides it), right alignment of cell and header, a display
// format and a footer total in the currency format.
#pragma once

#include <vector>

#include "platform/db/recordset.h"
#include "platform/ui/report_control.h"

namespace analytics::start_panel {

struct GridColumn {
  int width;  // relative; 0 hides the column
  bool right = false;
  const char* format = nullptr;
  bool total = false;
};

// Binds the rows to the grid: the columns in query order, the formatted cells keeping their
// values, and the footer totals (one footer row, a zero total when there are no rows).
void bind(ui::ReportControl& grid, db::Recordset& rs, const std::vector<GridColumn>& columns);

}  // namespace analytics::start_panel
