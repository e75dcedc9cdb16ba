/*
 * Opens a line edit or a list over a cell, fills it, and gets its text back out. createEditor
 * records the open widget in editor_; setModelData and take_editor both clear that pointer, so
 * whichever comes first delivers the text and the other finds nothing to do.
 */
#include "platform/ui_qt/cell_editor.h"

#include <QComboBox>
#include <QLineEdit>

namespace ui_qt {
namespace {

// The cast relies on createEditor making only these two kinds of widget.
QString editor_text(QWidget* editor) {
  if (auto* list = qobject_cast<QComboBox*>(editor)) return list->currentText();
  return static_cast<QLineEdit*>(editor)->text();
}

}  // namespace

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
  row_ = index.row();
  column_ = index.column();
  if (std::optional<CellChoices> list_choices = choices(index)) {
    auto* list = new QComboBox(parent);
    list->setEditable(list_choices->editable);
    list->addItems(list_choices->entries);
    editor_ = list;
    return list;
  }
  auto* edit = new QLineEdit(parent);
  edit->setFrame(false);
  editor_ = edit;
  return edit;
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // Filled once: the view asks again when the cells repaint, over what the user typed.
  if (editor->property("voq_filled").toBool()) return;
  editor->setProperty("voq_filled", true);
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* list = qobject_cast<QComboBox*>(editor)) {
    // The default match is exact and case-sensitive, so "yes" does not select "Yes".
    const int at = list->findText(text);
    if (at >= 0) {
      list->setCurrentIndex(at);
    } else if (list->isEditable()) {
      list->setEditText(text);
    } else {
      list->setCurrentIndex(-1);
    }
    return;
  }
  auto* edit = static_cast<QLineEdit*>(editor);
  // A typed first character replaces the cell's text; otherwise selecting everything lets the next
  // key replace it.
  if (!first_text.isEmpty()) {
    edit->setText(first_text);
  } else {
    edit->setText(text);
    edit->selectAll();
  }
}

void CellEditorDelegate::setModelData(QWidget* closing, QAbstractItemModel*,
                                      const QModelIndex& index) const {
  // An editor already taken by the binding has had its say.
  if (closing != editor_.data()) return;
  // Cleared before the callback runs, so editing() is already false inside it.
  editor_ = nullptr;
  commit_(index.row(), index.column(), editor_text(closing));
}

bool CellEditorDelegate::take_editor(QString* text) {
  if (editor_.isNull()) return false;
  QWidget* open = editor_.data();
  *text = editor_text(open);
  // Cleared before closeEditor, so a setModelData call during the closing commits nothing.
  editor_ = nullptr;
  emit closeEditor(open, QAbstractItemDelegate::NoHint);
  return true;
}

}  // namespace ui_qt
