// Cls_CodeJock: services the report grids need beyond the control itself. An instance keeps no
// grid between calls; every member receives the grid it works on.
#pragma once

namespace ui {
class ReportControl;
}

class Cls_CodeJock {
 public:
  // Expands every group row, scanning again from the first row after each expansion (the row
  // list changes), then repopulates, so that every record of the grid is a listed row.
  void Report_ExpandGroups(ui::ReportControl& objReport);
};
