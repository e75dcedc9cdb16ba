// CellEditorDelegate: the in-cell editor that the editable grids share. A cell opens a line edit,
// or a list when the grid gives the cell's column choices; the editor is filled from the cell
// once, and its text goes to the grid's commit when the view closes it or when the binding
// takes it first (the user moved on, a key the grid handles).
#pragma once

#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

namespace ui_qt {

// The entries of a cell's list editor; `editable`: the user may also type another text.
struct CellChoices {
  QStringList entries;
  bool editable = false;
};

class CellEditorDelegate : public QStyledItemDelegate {
 public:
  using Commit = std::function<void(int row, int column, const QString& text)>;
  explicit CellEditorDelegate(Commit commit) : commit_(std::move(commit)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

  // Reads the open editor's text and closes it; false when none was open.
  bool take_editor(QString* text);
  bool editing() const { return !editor_.isNull(); }
  // The editor goes without its text being committed.
  void forget_editor() { editor_ = nullptr; }
  QWidget* editor() const { return editor_.data(); }
  // The cell of the editor open now (or last).
  int row() const { return row_; }
  int column() const { return column_; }
  // An editor opened by typing starts with the character typed.
  QString first_text;

 protected:
  // The choices of a cell's list editor; none: a line edit.
  virtual std::optional<CellChoices> choices(const QModelIndex& index) const = 0;

 private:
  Commit commit_;
  mutable QPointer<QWidget> editor_;
  mutable int row_ = -1;
  mutable int column_ = -1;
};

}  // namespace ui_qt
