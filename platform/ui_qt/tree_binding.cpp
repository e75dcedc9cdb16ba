/*
 * Rebuilds a QTreeWidget from the model's nodes and turns mouse presses on it into calls on the
 * ui::TreeView. fill drops the old items, and add_node makes the new ones top down, noting in
 * nodes_ which node an item stands for. The mouse handlers read that map through node_at, which
 * first brings a pending rebuild up to date. They change the model, not the widget, so a change is
 * seen once the tree is filled again. Item pointers are good only until the next fill.
 */
#include "platform/ui_qt/tree_binding.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "platform/ui/image_list.h"
#include "platform/ui/tree_view.h"
#include "platform/ui_qt/pictures.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {
namespace {

ui::TreeView& tree_of(ui::Control& c) { return static_cast<ui::TreeView&>(c); }

constexpr int kWidestTree = 360;  // pixels a tree asks for at most, however long its texts

// The width the item's text needs where the tree draws it: its depth's indentation, its icon
// and its text, with the widest of its descendants.
int needed_width(const QTreeWidget& tree, const QTreeWidgetItem& item, int depth) {
  // Taken from the item, as add_node may have made its font bold and so its text wider.
  const QFontMetrics metrics(item.font(0));
  // At depth 1 with an indentation of 20, a text 50 pixels wide needs 2 * 20 + 50 + 8 = 98.
  int width = (depth + 1) * tree.indentation() + metrics.horizontalAdvance(item.text(0)) + 8;
  if (!item.icon(0).isNull()) width += tree.iconSize().width() + 4;
  for (int i = 0; i < item.childCount(); ++i)
    width = std::max(width, needed_width(tree, *item.child(i), depth + 1));
  return width;
}

}  // namespace

void TreeBinding::create() {
  tree_ = new QTreeWidget;
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  // Expanding belongs to the model, so Qt's own double-click expansion is off.
  tree_->setExpandsOnDoubleClick(false);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setUniformRowHeights(true);
  set_widget(tree_);
  watch(tree_);
  // An item view gets its mouse events on the viewport, the target the handlers below check for.
  watch(tree_->viewport());
}

void TreeBinding::fill() {
  // Clearing deletes the items, so the map keyed by them has to be emptied with it.
  tree_->clear();
  nodes_.clear();
  for (ui::Node* root : tree_of(control()).roots()) add_node(*root, nullptr);
  // The tree asks for the width of its node texts, so its window does not squeeze them.
  int width = 0;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i)
    width = std::max(width, needed_width(*tree_, *tree_->topLevelItem(i), 0));
  width += 2 * tree_->frameWidth() + tree_->verticalScrollBar()->sizeHint().width();
  // A sum of 200 asks for 200, one of 500 only for 360; longer texts then scroll.
  tree_->setMinimumWidth(std::min(width, kWidestTree));
  show_selection();
}

void TreeBinding::add_node(ui::Node& node, QTreeWidgetItem* parent) {
  auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
  nodes_[item] = &node;
  item->setText(0, to_q(node.Text()));
  ui::TreeView& tree = tree_of(control());
  if (tree.Checkboxes()) item->setCheckState(0, node.Checked() ? Qt::Checked : Qt::Unchecked);
  if (node.Bold()) {
    QFont font = item->font(0);
    font.setBold(true);
    item->setFont(0, font);
  }
  // An invalid colour leaves the widget's own colour in place.
  if (QColor fore = to_q_color(node.ForeColor()); fore.isValid()) item->setForeground(0, fore);
  if (QColor back = to_q_color(node.BackColor()); back.isValid()) item->setBackground(0, back);
  if (ui::ImageList* icons = tree.Icons(); icons != nullptr && !node.Image().empty()) {
    const int at = icons->IndexOf(node.Image());
    if (at > 0) item->setIcon(0, load_icon(icons->Item(at).picture));
  }
  for (ui::Node* child : node.child_nodes()) add_node(*child, item);
  // Works only on an item already in a tree, which its constructor above saw to.
  item->setExpanded(node.Expanded());
}

void TreeBinding::show_selection() {
  ui::Node* selected = tree_of(control()).SelectedItem();
  SyncScope scope(*this);
  // With no node selected the loop matches nothing, and the tree stays without a selection.
  tree_->clearSelection();
  for (auto& [item, node] : nodes_) {
    if (node != selected) continue;
    tree_->setCurrentItem(item);
    item->setSelected(true);
    tree_->scrollToItem(item);
    break;
  }
}

ui::Node* TreeBinding::node_at(const QPoint& pos, QTreeWidgetItem** out) {
  // Comes before itemAt, since a rebuild after it would delete the item just found.
  flush();
  QTreeWidgetItem* item = tree_->itemAt(pos);
  if (out != nullptr) *out = item;
  // Over empty space the item is null, which is never a key here, so the answer is null.
  auto it = nodes_.find(item);
  return it == nodes_.end() ? nullptr : it->second;
}

bool TreeBinding::on_press(QWidget* target, QMouseEvent* event) {
  if (target != tree_->viewport()) return true;
  const QPoint pos = event->position().toPoint();
  QTreeWidgetItem* item = nullptr;
  ui::Node* node = node_at(pos, &item);
  if (node == nullptr) return true;
  ui::TreeView& tree = tree_of(control());
  const QRect rect = tree_->visualItemRect(item);
  const int box = tree_->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
  // With the row's rectangle starting at 40 and an indicator of 13, box is 19: a press at 30
  // toggles the expander, one at 50 the check box, one at 70 clicks the node. Without check boxes,
  // 50 is a click too. Left of a node with no children nothing happens.
  if (pos.x() < rect.left()) {
    // The expander, left of the node's own rectangle.
    if (node->Children() > 0) (void)act([&] { tree.user_expand(*node, !node->Expanded()); });
  } else if (tree.Checkboxes() && pos.x() < rect.left() + box) {
    (void)act([&] { tree.user_check(*node, !node->Checked()); });
  } else {
    (void)act([&] { tree.user_click(*node); });
  }
  return true;
}

bool TreeBinding::on_release(QWidget*, QMouseEvent*) { return true; }

bool TreeBinding::on_double_click(QWidget* target, QMouseEvent* event) {
  if (target != tree_->viewport()) return true;
  const QPoint pos = event->position().toPoint();
  QTreeWidgetItem* item = nullptr;
  ui::Node* node = node_at(pos, &item);
  // A double click on the expander side is no double click on the node.
  if (node == nullptr || pos.x() < tree_->visualItemRect(item).left()) return true;
  (void)act_double_click([&] { tree_of(control()).user_double_click(*node); });
  return true;
}

}  // namespace ui_qt
