// Column set-up of the document sub-forms' report grids: header, relative width, alignment and
// whether a cell may be edited, one table per grid.
#pragma once

#include <initializer_list>

#include "platform/ui/report_control.h"

namespace invoicing::subforms {

struct GridColumn {
  const char* header;
  int width;  // relative; the visible ones add up to 100
  int alignment;
  bool editable = false;
};

// Replaces the grid's columns by these, in order, each at its index; hidden key columns are
// added by the caller after them.
void set_columns(ui::ReportControl& grid, std::initializer_list<GridColumn> columns);
// Gives the grid the main window's watermark logo, when there is a main window.
void set_watermark(ui::ReportControl& grid);

}  // namespace invoicing::subforms
