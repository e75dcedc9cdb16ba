// ListViewBinding: the list view as a flat QTreeWidget (a header per column in report view),
// rebuilt from the model's columns and items on the next turn of the event loop after they
// change (and at once before user input on it). Clicks on an item, its check box or a column
// header go to the model.
#pragma once

#include "platform/ui_qt/column_widths.h"
#include "platform/ui_qt/item_list_binding.h"

class QTreeWidget;

namespace ui_qt {

class ListViewBinding : public ItemListBinding {
 public:
  using ItemListBinding::ItemListBinding;

 protected:
  void create() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;

 private:
  void fill() override;
  void show_selection() override;
  // The 1-based item under `pos`, 0 when none.
  int item_at(const QPoint& pos);

  QTreeWidget* list_ = nullptr;
  ColumnFit fit_;
};

}  // namespace ui_qt
