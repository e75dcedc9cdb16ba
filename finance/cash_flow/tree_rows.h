// The cash-flow screens' trees: rows with their own records that hold child rows.
#pragma once

namespace ui {
class ReportControl;
}

namespace finance::cash_flow {

// Opens every row that has child rows, at every level, and repopulates.
void expand_tree(ui::ReportControl& grid);

}  // namespace finance::cash_flow
