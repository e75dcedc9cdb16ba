#include "finance/cash_flow/tree_rows.h"

#include "platform/ui/report_control.h"

namespace finance::cash_flow {

void expand_tree(ui::ReportControl& grid) {
  // Opening a row shows its children, which may be closed in turn: one pass per level.
  bool opened = true;
  while (opened) {
    opened = false;
    const std::vector<ui::ReportRow*> rows = grid.Rows().rows();
    for (ui::ReportRow* row : rows)
      if (row->HasChildren() && !row->Expanded()) {
        row->SetExpanded(true);
        opened = true;
      }
  }
  grid.Populate();
}

}  // namespace finance::cash_flow
