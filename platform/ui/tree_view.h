// TreeView: nodes with a unique key, text, Tag, image, check box and expansion, placed under a
// parent or beside a sibling. Nodes count from 1 in the order they were added. Choosing,
// checking, expanding and collapsing a node fire NodeClick, NodeCheck, Expand and Collapse.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/control.h"
#include "platform/vb/variant.h"

namespace ui {

class ImageList;
class TreeView;

constexpr int tvwFirst = 0;
constexpr int tvwLast = 1;
constexpr int tvwNext = 2;
constexpr int tvwPrevious = 3;
constexpr int tvwChild = 4;

class Node {
 public:
  int Index() const;  // 1-based, in the order of adding
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  const vb::Variant& Tag() const { return tag_; }
  void SetTag(vb::Variant tag);
  const std::string& Image() const { return image_; }  // key in the tree's image list
  void SetImage(std::string image);
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded);  // no event, as in code
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);
  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color color);
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color color);
  bool Selected() const;
  void SetSelected(bool selected);

  Node* Parent() const { return parent_; }
  int Children() const { return static_cast<int>(children_.size()); }
  const std::vector<Node*>& child_nodes() const { return children_; }
  Node* Child() const { return children_.empty() ? nullptr : children_.front(); }
  Node* Next() const;
  Node* Previous() const;
  Node* Root() const;
  // The texts from the root to this node, joined by "\".
  std::string FullPath() const;
  TreeView& tree() const { return *tree_; }

 private:
  friend class TreeView;
  Node(TreeView* tree, std::string key, std::string text)
      : tree_(tree), key_(std::move(key)), text_(std::move(text)) {}
  std::vector<Node*>& siblings() const;

  TreeView* tree_;
  std::string key_;
  std::string text_;
  vb::Variant tag_;
  std::string image_;
  bool expanded_ = false;
  bool checked_ = false;
  bool bold_ = false;
  Color fore_color_ = kDefaultColor;
  Color back_color_ = kDefaultColor;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
};

class TreeView : public Control {
 public:
  TreeView(Form* form, std::string name);
  ~TreeView() override;

  // Adds a node placed by `relationship` to `relative` (null: at the top level). A key already
  // used raises run-time error 35602; a relative of another tree, error 35601.
  Node& Add(Node* relative = nullptr, int relationship = tvwLast, std::string key = {},
            std::string text = {}, std::string image = {});
  Node& Add(std::string_view relative_key, int relationship, std::string key, std::string text,
            std::string image = {});
  int Count() const { return static_cast<int>(nodes_.size()); }
  Node& Item(int index);  // 1-based; run-time error 35600 when out of range
  Node* Find(std::string_view key) const;
  // Removes the node and everything under it.
  void Remove(Node& node);
  void Clear();
  const std::vector<Node*>& roots() const { return roots_; }

  bool Checkboxes() const { return checkboxes_; }
  void SetCheckboxes(bool checkboxes);
  Node* SelectedItem() const { return selected_; }
  void SetSelectedItem(Node* node);  // no event, as in code
  ui::ImageList* Icons() const { return icons_; }
  void SetIcons(ui::ImageList* icons);

  std::function<void(Node& Node)> NodeClick;
  std::function<void(Node& Node)> NodeCheck;
  std::function<void(Node& Node)> Expand;
  std::function<void(Node& Node)> Collapse;

  // The user clicks a node: focus, selection, NodeClick (and Click).
  void user_click(Node& node);
  // The user ticks or unticks a node's box (check-box trees): NodeCheck.
  void user_check(Node& node, bool checked);
  // The user opens or closes a node that has children: Expand or Collapse.
  void user_expand(Node& node, bool expanded);
  void user_double_click(Node& node);

 private:
  friend class Node;
  int index_of(const Node& node) const;
  void remove_subtree(Node& node);
  void nodes_changed() { changed(Prop::Items); }

  std::vector<std::unique_ptr<Node>> nodes_;
  // The keyed nodes by key, so that adding a node under a keyed parent takes no search.
  std::unordered_map<std::string, Node*> by_key_;
  std::vector<Node*> roots_;
  Node* selected_ = nullptr;
  bool checkboxes_ = false;
  ui::ImageList* icons_ = nullptr;
};

}  // namespace ui
