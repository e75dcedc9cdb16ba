// FlexGrid: the cell grid. Rows and columns count from 0, the first FixedRows and FixedCols
// being the fixed (header) ones; every cell holds a text, colours, alignment and bold. Row and
// Col name the current cell, which the Cell* properties and Text address; moving it, from code
// or by the user, fires LeaveCell, EnterCell and RowColChange.
#pragma once

#include <vector>

#include "platform/ui/control.h"

namespace ui {

constexpr int flexAlignLeftTop = 0;
constexpr int flexAlignLeftCenter = 1;
constexpr int flexAlignLeftBottom = 2;
constexpr int flexAlignCenterTop = 3;
constexpr int flexAlignCenterCenter = 4;
constexpr int flexAlignCenterBottom = 5;
constexpr int flexAlignRightTop = 6;
constexpr int flexAlignRightCenter = 7;
constexpr int flexAlignRightBottom = 8;
constexpr int flexAlignGeneral = 9;

struct FlexCell {
  std::string text;
  Color fore_color = kDefaultColor;
  Color back_color = kDefaultColor;
  int alignment = -1;  // -1: the column's
  bool bold = false;
};

class FlexGrid : public Control {
 public:
  FlexGrid(Form* form, std::string name, int rows = 2, int cols = 2);

  int Rows() const { return static_cast<int>(cells_.size()); }
  void SetRows(int rows);  // cells kept where they remain, new ones empty
  int Cols() const { return cols_; }
  void SetCols(int cols);
  int FixedRows() const { return fixed_rows_; }
  void SetFixedRows(int rows);
  int FixedCols() const { return fixed_cols_; }
  void SetFixedCols(int cols);

  // Run-time error 381 ("Subscript out of range") outside the grid.
  const std::string& TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, std::string text);
  const FlexCell& cell(int row, int col) const;

  int Row() const { return row_; }
  void SetRow(int row);
  int Col() const { return col_; }
  void SetCol(int col);
  int RowSel() const { return row_sel_; }
  void SetRowSel(int row);
  int ColSel() const { return col_sel_; }
  void SetColSel(int col);
  int TopRow() const { return top_row_; }
  void SetTopRow(int row);

  // The current cell's text and look.
  const std::string& Text() const { return TextMatrix(row_, col_); }
  void SetText(std::string text) { SetTextMatrix(row_, col_, std::move(text)); }
  Color CellForeColor() const { return cell(row_, col_).fore_color; }
  void SetCellForeColor(Color color);
  Color CellBackColor() const { return cell(row_, col_).back_color; }
  void SetCellBackColor(Color color);
  int CellAlignment() const { return cell(row_, col_).alignment; }
  void SetCellAlignment(int alignment);
  bool CellFontBold() const { return cell(row_, col_).bold; }
  void SetCellFontBold(bool bold);

  int ColWidth(int col) const;  // twips; -1: the default width
  void SetColWidth(int col, int width);
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int alignment);
  long ColData(int col) const;
  void SetColData(int col, long data);
  long RowData(int row) const;
  void SetRowData(int row, long data);
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool redraw);

  // Adds a row whose cells take the tab-separated texts (at `index`, -1: at the end).
  void AddItem(std::string_view tab_separated, int index = -1);
  // Removes a row; removing a fixed row, or the last non-fixed one, raises error 30015.
  void RemoveItem(int row);
  // Empties every cell's text and look; rows and columns stay.
  void Clear();

  std::function<void()> RowColChange;
  std::function<void()> EnterCell;
  std::function<void()> LeaveCell;
  std::function<void()> SelChange;

  // The user clicks a cell: focus, the current cell moves, Click. Fixed cells are refused.
  void user_click_cell(int row, int col);
  void user_double_click_cell(int row, int col);
  // The user scrolled the rows: `row` is the first one in sight (TopRow), nothing else moves.
  void user_scroll_to(int row);

  void key_down_default(int key_code, int shift) override;  // arrows move the current cell

 protected:
  FlexGrid(Form* form, std::string name, int rows, int cols, ControlKind kind);
  void check_cell(int row, int col) const;
  void move_to(int row, int col);
  FlexCell& cell_ref(int row, int col);

 private:
  struct ColumnInfo {
    int width = -1;
    int alignment = flexAlignGeneral;
    long data = 0;
  };

  std::vector<std::vector<FlexCell>> cells_;
  std::vector<long> row_data_;
  std::vector<ColumnInfo> columns_;
  int cols_;
  int fixed_rows_ = 1;
  int fixed_cols_ = 1;
  int row_ = 1;
  int col_ = 1;
  int row_sel_ = 1;
  int col_sel_ = 1;
  int top_row_ = 1;
  bool redraw_ = true;
};

}  // namespace ui
