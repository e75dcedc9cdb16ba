// FlexGridBinding: the cell grid (and the editable grid) as a QTableView over a Qt model that
// reads the grid's cells live, with every index checked against the grid as it is now. Fixed
// rows and columns are drawn as header cells; the current cell follows Row and Col. Clicks go
// to user_click_cell; in the editable grid a double click, F2 or a typed character opens an
// editor (a list for list columns) whose text goes to user_edit, which validates and stores it.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>

#include "platform/ui_qt/cell_editor.h"
#include "platform/ui_qt/column_widths.h"
#include "platform/ui_qt/control_binding.h"

class QTableView;

namespace ui {
class FlexGrid;
}

namespace ui_qt {

class FlexGridBinding;

class FlexGridModel : public QAbstractTableModel {
 public:
  explicit FlexGridModel(ui::FlexGrid& grid) : grid_(grid) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A grid of one fixed row shows that row as the view's column header.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool header_row() const;
  // The grid's shape changed: the view reads it again.
  void reset();
  void repaint_all();
  // The grid is going: from now on the table is empty and nothing reads the grid.
  void detach();

 private:
  bool inside(const QModelIndex& index) const;
  QVariant cell_data(const QModelIndex& index, int role) const;

  ui::FlexGrid& grid_;
  bool detached_ = false;
  int rows_ = 0;
  int cols_ = 0;
};

// The grid's cell editor: a list for the columns the grid gives choices.
class FlexEditDelegate : public CellEditorDelegate {
 public:
  explicit FlexEditDelegate(FlexGridBinding& binding);

 protected:
  std::optional<CellChoices> choices(const QModelIndex& index) const override;

 private:
  FlexGridBinding& binding_;
};

class FlexGridBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  void flush() override;
  // An editor still open hands its text to the model.
  void commit_pending() override;
  // The editor's text for a cell: the model validates and stores it.
  void commit_edit(int row, int col, const QString& text);
  bool editable(int row, int col) const;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_key(QKeyEvent* event) override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;
  void on_detach() override;
  bool editing() const override;

 private:
  ui::FlexGrid& grid() const;
  void show_header_row();
  void show_columns();
  void show_current();
  bool open_editor(const QString& first_text = {});

  QTableView* table_ = nullptr;
  FlexGridModel* model_ = nullptr;
  FlexEditDelegate* delegate_ = nullptr;
  ColumnFit fit_;
  // The top row and current cell the view last showed: only a move of theirs scrolls it.
  int shown_top_ = -1;
  int shown_row_ = -1;
  int shown_col_ = -1;
};

}  // namespace ui_qt
