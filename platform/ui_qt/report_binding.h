// ReportBinding: the report grid as a flat QTreeView over a ReportModel. The rows are rebuilt
// on the next turn of the event loop after the grid's rows or columns change (and at once
// before user input on it); selection and the focused row follow the model. Clicks go to the
// model: a row (user_select, with Ctrl to extend), an expander (user_expand), a check box
// (user_check), an in-cell button (user_click_button), a column header (user_click_column); an
// editable cell opens an editor (a list of the column's choices when it has them) whose value
// goes to user_edit.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include "platform/ui_qt/cell_editor.h"
#include "platform/ui_qt/column_widths.h"
#include "platform/ui_qt/control_binding.h"
#include "platform/ui_qt/watermark.h"

class QTreeView;

namespace ui {
class ReportControl;
class ReportColumn;
class ReportRow;
}  // namespace ui

namespace ui_qt {

class ReportBinding;
class ReportModel;

// Paints the tree and group expanders, the indentation and the in-cell buttons, and holds the
// in-place editor.
class ReportDelegate : public CellEditorDelegate {
 public:
  ReportDelegate(ReportBinding& binding, ReportModel& model);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // The text's size and what the cell draws beside it: indent, expander, check box, button.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

  // Where the parts of a cell are, for painting and for clicks.
  enum class Part { Text, Expander, CheckBox, Button };
  Part part_at(const QRect& cell, const QModelIndex& index, const QPoint& pos) const;
  QRect text_rect(const QRect& cell, const QModelIndex& index) const;

 protected:
  // A column's constraints are the choices of its editor.
  std::optional<CellChoices> choices(const QModelIndex& index) const override;

 private:
  bool has_expander(const QModelIndex& index) const;
  QRect button_rect(const QRect& cell, const QModelIndex& index) const;

  ReportBinding& binding_;
  ReportModel& model_;
};

class ReportBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  void flush() override;
  void commit_pending() override;
  // The editor's text for a cell: turned into a value and given to user_edit.
  void commit_edit(int table_row, int section, const QString& text);

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;
  void on_detach() override;
  bool editing() const override;

 private:
  ui::ReportControl& grid() const;
  // The grid's least height: the rows it asks room for (ReportControl::MinimumRows).
  void keep_minimum_rows();
  void show_columns();
  void show_selection();
  void show_watermark();
  bool press_on_cell(const QPoint& pos, bool extend);
  void open_editor(int table_row, int section);

  QTreeView* view_ = nullptr;
  ReportModel* model_ = nullptr;
  ReportDelegate* delegate_ = nullptr;
  ColumnFit fit_;
  ColumnShares* shares_ = nullptr;  // owned by the header
  Watermark* watermark_ = nullptr;  // owned by the viewport
};

}  // namespace ui_qt
