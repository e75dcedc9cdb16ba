// TreeBinding: the tree view as a QTreeWidget rebuilt from the model's nodes on the next turn
// of the event loop after they change (and at once before any user input on it). Clicks on a
// node, its check box or its expander go to the model; the widget never expands, checks or
// selects by itself.
#pragma once

#include <map>

#include "platform/ui_qt/item_list_binding.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class Node;
}

namespace ui_qt {

class TreeBinding : public ItemListBinding {
 public:
  using ItemListBinding::ItemListBinding;

 protected:
  void create() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;

 private:
  void fill() override;
  void add_node(ui::Node& node, QTreeWidgetItem* parent);
  void show_selection() override;
  ui::Node* node_at(const QPoint& pos, QTreeWidgetItem** item = nullptr);

  QTreeWidget* tree_ = nullptr;
  std::map<QTreeWidgetItem*, ui::Node*> nodes_;
};

}  // namespace ui_qt
