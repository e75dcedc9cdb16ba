/*
 * Stores the grid as rows of cells, with one data value per row and one settings record per
 * column, and reports visible edits through changed(). When the grid shrinks, SetRows, SetCols and
 * RemoveItem pull the current cell and the selection back inside it. Moves made by code, a click
 * or an arrow key all meet in move_to, which raises the cell events. Indices are tested before the
 * vectors are used, because their operator[] tests nothing.
 */
#include "platform/ui/flex_grid.h"

#include <algorithm>

#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"

namespace ui {
namespace {
[[noreturn]] void out_of_range() { throw vb::RuntimeError(381, "Subscript out of range"); }
}  // namespace

FlexGrid::FlexGrid(Form* form, std::string name, int rows, int cols)
    : FlexGrid(form, std::move(name), rows, cols, ControlKind::FlexGrid) {}

FlexGrid::FlexGrid(Form* form, std::string name, int rows, int cols, ControlKind kind)
    : Control(form, std::move(name), kind), cols_(0) {
  // Columns come first so that SetRows can build its rows at full width. Both calls also trim the
  // initial values of 1: a 1 by 1 grid starts at cell 0,0.
  SetCols(cols);
  SetRows(rows);
}

// Shrinking drops rows from the bottom. A current row that is cut off becomes the last one left,
// without cell events: going from 5 rows to 3, row 4 becomes 2. With 0 rows it becomes 0, and
// reading the current cell then raises error 381.
void FlexGrid::SetRows(int rows) {
  if (rows < 0) throw vb::RuntimeError(380, "Invalid property value");
  cells_.resize(rows, std::vector<FlexCell>(cols_));
  row_data_.resize(rows, 0);
  if (fixed_rows_ > rows) fixed_rows_ = rows;
  if (row_ >= rows) row_ = std::max(0, rows - 1);
  if (row_sel_ >= rows) row_sel_ = row_;
  changed(Prop::Rows);
}

// The bounds tests look at cols_ alone, so each row and columns_ must be resized to match it here.
void FlexGrid::SetCols(int cols) {
  if (cols < 0) throw vb::RuntimeError(380, "Invalid property value");
  cols_ = cols;
  for (auto& row : cells_) row.resize(cols);
  columns_.resize(cols);
  if (fixed_cols_ > cols) fixed_cols_ = cols;
  if (col_ >= cols) col_ = std::max(0, cols - 1);
  if (col_sel_ >= cols) col_sel_ = col_;
  changed(Prop::Columns);
}

void FlexGrid::SetFixedRows(int rows) {
  if (rows < 0 || rows > Rows()) throw vb::RuntimeError(380, "Invalid property value");
  fixed_rows_ = rows;
  changed(Prop::Rows);
}

void FlexGrid::SetFixedCols(int cols) {
  if (cols < 0 || cols > cols_) throw vb::RuntimeError(380, "Invalid property value");
  fixed_cols_ = cols;
  changed(Prop::Columns);
}

void FlexGrid::check_cell(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= cols_) out_of_range();
}

const FlexCell& FlexGrid::cell(int row, int col) const {
  check_cell(row, col);
  return cells_[row][col];
}

// Announces nothing itself; a caller that writes through the reference decides whether to call
// changed().
FlexCell& FlexGrid::cell_ref(int row, int col) {
  check_cell(row, col);
  return cells_[row][col];
}

const std::string& FlexGrid::TextMatrix(int row, int col) const { return cell(row, col).text; }

void FlexGrid::SetTextMatrix(int row, int col, std::string text) {
  cell_ref(row, col).text = std::move(text);
  if (redraw_) changed(Prop::Cells);
}

// LeaveCell runs while row_ and col_ still name the old cell; the other events see the new one,
// with the selection collapsed onto it. A move to the current cell returns early, raising nothing
// and leaving the selection alone.
void FlexGrid::move_to(int row, int col) {
  check_cell(row, col);
  if (row == row_ && col == col_) return;
  raise(LeaveCell);
  row_ = row;
  col_ = col;
  row_sel_ = row;
  col_sel_ = col;
  changed(Prop::Selection);
  raise(EnterCell);
  raise(RowColChange);
  raise(SelChange);
}

// Setting Row and then Col makes two moves: from 1,1 to 3,2 the events also fire for the cell 3,1
// in between.
void FlexGrid::SetRow(int row) { move_to(row, col_); }
void FlexGrid::SetCol(int col) { move_to(row_, col); }

void FlexGrid::SetRowSel(int row) {
  if (row < 0 || row >= Rows()) out_of_range();
  row_sel_ = row;
  changed(Prop::Selection);
}

void FlexGrid::SetColSel(int col) {
  if (col < 0 || col >= cols_) out_of_range();
  col_sel_ = col;
  changed(Prop::Selection);
}

void FlexGrid::SetTopRow(int row) {
  if (row < 0 || row >= Rows()) out_of_range();
  top_row_ = row;
  changed(Prop::Layout);
}

void FlexGrid::SetCellForeColor(Color color) {
  cell_ref(row_, col_).fore_color = color;
  changed(Prop::Cells);
}

void FlexGrid::SetCellBackColor(Color color) {
  cell_ref(row_, col_).back_color = color;
  changed(Prop::Cells);
}

void FlexGrid::SetCellAlignment(int alignment) {
  cell_ref(row_, col_).alignment = alignment;
  changed(Prop::Cells);
}

void FlexGrid::SetCellFontBold(bool bold) {
  cell_ref(row_, col_).bold = bold;
  changed(Prop::Cells);
}

int FlexGrid::ColWidth(int col) const {
  if (col < 0 || col >= cols_) out_of_range();
  return columns_[col].width;
}

void FlexGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= cols_) out_of_range();
  columns_[col].width = width;
  changed(Prop::Columns);
}

int FlexGrid::ColAlignment(int col) const {
  if (col < 0 || col >= cols_) out_of_range();
  return columns_[col].alignment;
}

void FlexGrid::SetColAlignment(int col, int alignment) {
  if (col < 0 || col >= cols_) out_of_range();
  columns_[col].alignment = alignment;
  changed(Prop::Columns);
}

long FlexGrid::ColData(int col) const {
  if (col < 0 || col >= cols_) out_of_range();
  return columns_[col].data;
}

void FlexGrid::SetColData(int col, long data) {
  if (col < 0 || col >= cols_) out_of_range();
  columns_[col].data = data;
}

long FlexGrid::RowData(int row) const {
  if (row < 0 || row >= Rows()) out_of_range();
  return row_data_[row];
}

void FlexGrid::SetRowData(int row, long data) {
  if (row < 0 || row >= Rows()) out_of_range();
  row_data_[row] = data;
}

// Text written while this was off was stored without a notice; turning it on sends one for all of
// it.
void FlexGrid::SetRedraw(bool redraw) {
  redraw_ = redraw;
  if (redraw_) changed(Prop::Cells);
}

// Missing texts leave empty cells and surplus ones are dropped: "a", tab, tab, "b" in four columns
// gives "a", "", "b", "".
void FlexGrid::AddItem(std::string_view tab_separated, int index) {
  if (index == -1) index = Rows();
  if (index < 0 || index > Rows()) out_of_range();
  std::vector<FlexCell> row(cols_);
  size_t start = 0;
  for (int c = 0; c < cols_ && start <= tab_separated.size(); ++c) {
    const size_t tab = tab_separated.find('\t', start);
    const size_t end = tab == std::string_view::npos ? tab_separated.size() : tab;
    row[c].text = std::string(tab_separated.substr(start, end - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  // Both vectors take the new entry at the same index, or RowData would answer for the wrong row.
  cells_.insert(cells_.begin() + index, std::move(row));
  row_data_.insert(row_data_.begin() + index, 0);
  changed(Prop::Rows);
}

void FlexGrid::RemoveItem(int row) {
  if (row < 0 || row >= Rows()) out_of_range();
  // With one fixed row, a grid of 2 rows refuses and one of 3 allows it. At least one row is
  // therefore left, so the clamp below cannot make row_ negative.
  if (row < fixed_rows_ || Rows() - fixed_rows_ <= 1) {
    throw vb::RuntimeError(30015, "Cannot remove last non-fixed row");
  }
  cells_.erase(cells_.begin() + row);
  row_data_.erase(row_data_.begin() + row);
  if (row_ >= Rows()) row_ = Rows() - 1;
  if (row_sel_ >= Rows()) row_sel_ = row_;
  changed(Prop::Rows);
}

void FlexGrid::Clear() {
  // Fixed cells are emptied too, and alignment returns to -1, the column's; row data and column
  // settings stay.
  for (auto& row : cells_) {
    for (auto& c : row) c = FlexCell{};
  }
  changed(Prop::Cells);
}

void FlexGrid::user_click_cell(int row, int col) {
  require_usable("click a cell of");
  if (row < fixed_rows_ || col < fixed_cols_ || row >= Rows() || col >= cols_) {
    throw UserActionError(Name() + ": no movable cell at " + std::to_string(row) + "," +
                          std::to_string(col));
  }
  run_event([&] {
    // If the focus is not granted, the current cell stays and Click is not raised.
    if (!take_user_focus()) return;
    move_to(row, col);
    raise(Click);
  });
}

// Unlike SetTopRow, this ignores a row outside the grid and announces no change.
void FlexGrid::user_scroll_to(int row) {
  if (row >= 0 && row < Rows()) top_row_ = row;
}

void FlexGrid::user_double_click_cell(int row, int col) {
  user_click_cell(row, col);
  run_event([&] { raise(DblClick); });
}

// Arrows stop at the fixed cells and at the last row or column; there the target equals the
// current cell and move_to does nothing.
void FlexGrid::key_down_default(int key_code, int) {
  int row = row_;
  int col = col_;
  switch (key_code) {
    case vbKeyUp:
      row = std::max(fixed_rows_, row - 1);
      break;
    case vbKeyDown:
      row = std::min(Rows() - 1, row + 1);
      break;
    case vbKeyLeft:
      col = std::max(fixed_cols_, col - 1);
      break;
    case vbKeyRight:
      col = std::min(cols_ - 1, col + 1);
      break;
    default:
      return;
  }
  if (row >= 0 && col >= 0) move_to(row, col);
}

}  // namespace ui
