// The cash-flow screens' grid tools: trees whose rows hold their own records with child rows,
// and the CSV export of a grid to a file the user picks.
#pragma once

namespace ui {
class CommonDialog;
class ReportControl;
}  // namespace ui

namespace finance::cash_flow {

// Opens every row that has child rows, at every level, and repopulates.
void expand_tree(ui::ReportControl& grid);

// Asks for the file in the save dialog and writes the grid's rows to it as CSV; true when the
// file was written (a cancelled dialog, a refused export right or an empty grid give false).
bool export_grid_csv(ui::CommonDialog& dialog, ui::ReportControl& grid);

}  // namespace finance::cash_flow
