/*
 * Sets up and fills the grids of the billing analyses: header lays out an empty grid, append then
 * adds one row at a time, and a Filling object keeps the grid hidden for as long as it lives.
 */
#include "analytics/screens/sales/billing_grid.h"

namespace analytics::sales_centre::billing {

void header(ui::FlexGrid& grid, const std::vector<Column>& columns) {
  grid.Clear();
  grid.SetRows(1);
  grid.SetCols(static_cast<int>(columns.size()));
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    grid.SetTextMatrix(0, c, columns[c].caption);
    grid.SetColWidth(c, columns[c].width);
    grid.SetColAlignment(c, columns[c].alignment);
  }
}

int append(ui::FlexGrid& grid, const std::vector<std::string>& cells) {
  const int row = grid.Rows();
  grid.SetRows(row + 1);
  // Cells beyond the last column are dropped.
  for (int c = 0; c < static_cast<int>(cells.size()) && c < grid.Cols(); ++c)
    grid.SetTextMatrix(row, c, cells[c]);
  return row;
}

Filling::Filling(ui::FlexGrid& grid) : grid_(grid) { grid_.SetVisible(false); }
Filling::~Filling() { grid_.SetVisible(true); }

}  // namespace analytics::sales_centre::billing
