#include "platform/ui/tree_view.h"

#include <algorithm>

#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"

namespace ui {

// --- Node ------------------------------------------------------------------------------------

int Node::Index() const { return tree_->index_of(*this); }

void Node::SetText(std::string text) {
  text_ = std::move(text);
  tree_->nodes_changed();
}

void Node::SetTag(vb::Variant tag) { tag_ = std::move(tag); }

void Node::SetImage(std::string image) {
  image_ = std::move(image);
  tree_->nodes_changed();
}

void Node::SetExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  tree_->nodes_changed();
}

void Node::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  tree_->nodes_changed();
}

void Node::SetBold(bool bold) {
  bold_ = bold;
  tree_->nodes_changed();
}

void Node::SetForeColor(Color color) {
  fore_color_ = color;
  tree_->nodes_changed();
}

void Node::SetBackColor(Color color) {
  back_color_ = color;
  tree_->nodes_changed();
}

bool Node::Selected() const { return tree_->selected_ == this; }

void Node::SetSelected(bool selected) {
  if (selected) {
    tree_->SetSelectedItem(this);
  } else if (Selected()) {
    tree_->SetSelectedItem(nullptr);
  }
}

std::vector<Node*>& Node::siblings() const {
  return parent_ != nullptr ? parent_->children_ : tree_->roots_;
}

Node* Node::Next() const {
  auto& s = siblings();
  auto it = std::find(s.begin(), s.end(), this);
  return it + 1 < s.end() ? *(it + 1) : nullptr;
}

Node* Node::Previous() const {
  auto& s = siblings();
  auto it = std::find(s.begin(), s.end(), this);
  return it != s.begin() ? *(it - 1) : nullptr;
}

Node* Node::Root() const {
  const Node* n = this;
  while (n->parent_ != nullptr) n = n->parent_;
  return const_cast<Node*>(n);
}

std::string Node::FullPath() const {
  return parent_ != nullptr ? parent_->FullPath() + "\\" + text_ : text_;
}

// --- TreeView --------------------------------------------------------------------------------

TreeView::TreeView(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::TreeView) {}

TreeView::~TreeView() = default;

Node& TreeView::Add(Node* relative, int relationship, std::string key, std::string text,
                    std::string image) {
  if (!key.empty() && Find(key) != nullptr) {
    throw vb::RuntimeError(35602, "Key is not unique in collection");
  }
  if (relative != nullptr && &relative->tree() != this) {
    throw vb::RuntimeError(35601, "Element not found");
  }
  std::unique_ptr<Node> owned(new Node(this, std::move(key), std::move(text)));
  Node* node = owned.get();
  node->image_ = std::move(image);
  if (relative == nullptr) {
    if (relationship == tvwFirst) {
      roots_.insert(roots_.begin(), node);
    } else {
      roots_.push_back(node);
    }
  } else if (relationship == tvwChild) {
    node->parent_ = relative;
    relative->children_.push_back(node);
  } else {
    node->parent_ = relative->parent_;
    auto& s = relative->siblings();
    auto at = std::find(s.begin(), s.end(), relative);
    switch (relationship) {
      case tvwFirst:
        s.insert(s.begin(), node);
        break;
      case tvwLast:
        s.push_back(node);
        break;
      case tvwNext:
        s.insert(at + 1, node);
        break;
      case tvwPrevious:
        s.insert(at, node);
        break;
      default:
        throw vb::RuntimeError(35603, "Invalid key");  // no such relationship
    }
  }
  if (!node->key_.empty()) by_key_.emplace(node->key_, node);
  nodes_.push_back(std::move(owned));
  nodes_changed();
  return *node;
}

Node& TreeView::Add(std::string_view relative_key, int relationship, std::string key,
                    std::string text, std::string image) {
  Node* relative = nullptr;
  if (!relative_key.empty()) {
    relative = Find(relative_key);
    if (relative == nullptr) throw vb::RuntimeError(35601, "Element not found");
  }
  return Add(relative, relationship, std::move(key), std::move(text), std::move(image));
}

Node& TreeView::Item(int index) {
  if (index < 1 || index > Count()) throw vb::RuntimeError(35600, "Index out of bounds");
  return *nodes_[index - 1];
}

Node* TreeView::Find(std::string_view key) const {
  if (key.empty()) return nullptr;
  auto found = by_key_.find(std::string(key));
  return found == by_key_.end() ? nullptr : found->second;
}

int TreeView::index_of(const Node& node) const {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].get() == &node) return static_cast<int>(i) + 1;
  }
  return 0;
}

void TreeView::remove_subtree(Node& node) {
  for (Node* child : std::vector<Node*>(node.children_)) remove_subtree(*child);
  if (selected_ == &node) selected_ = nullptr;
  if (!node.key_.empty()) by_key_.erase(node.key_);
  std::erase_if(nodes_, [&](const std::unique_ptr<Node>& n) { return n.get() == &node; });
}

void TreeView::Remove(Node& node) {
  if (&node.tree() != this) throw vb::RuntimeError(35601, "Element not found");
  std::erase(node.siblings(), &node);
  remove_subtree(node);
  nodes_changed();
}

void TreeView::Clear() {
  roots_.clear();
  selected_ = nullptr;
  by_key_.clear();
  nodes_.clear();
  nodes_changed();
}

void TreeView::SetCheckboxes(bool checkboxes) {
  checkboxes_ = checkboxes;
  changed(Prop::Style);
}

void TreeView::SetSelectedItem(Node* node) {
  if (node == selected_) return;
  selected_ = node;
  changed(Prop::Selection);
}

void TreeView::SetIcons(ui::ImageList* icons) {
  icons_ = icons;
  changed(Prop::Picture);
}

void TreeView::user_click(Node& node) {
  require_usable("click a node of");
  if (&node.tree() != this) throw UserActionError(Name() + ": the node is of another tree");
  run_event([&] {
    if (!take_user_focus()) return;
    SetSelectedItem(&node);
    raise(NodeClick, node);
    raise(Click);
  });
}

void TreeView::user_check(Node& node, bool checked) {
  require_usable("check a node of");
  if (!checkboxes_) throw UserActionError(Name() + " has no check boxes");
  run_event([&] {
    if (!take_user_focus()) return;
    if (node.Checked() == checked) return;
    node.SetChecked(checked);
    raise(NodeCheck, node);
  });
}

void TreeView::user_expand(Node& node, bool expanded) {
  require_usable("expand a node of");
  if (node.Children() == 0) throw UserActionError(Name() + ": the node has no children");
  run_event([&] {
    if (node.Expanded() == expanded) return;
    node.SetExpanded(expanded);
    if (expanded) {
      raise(Expand, node);
    } else {
      raise(Collapse, node);
    }
  });
}

void TreeView::user_double_click(Node& node) {
  require_usable("double-click a node of");
  run_event([&] {
    if (!take_user_focus()) return;
    SetSelectedItem(&node);
    raise(NodeClick, node);
    // A double-click opens or closes a node that has children, as the expander does.
    if (node.Children() > 0) {
      const bool expanded = !node.Expanded();
      node.SetExpanded(expanded);
      if (expanded) {
        raise(Expand, node);
      } else {
        raise(Collapse, node);
      }
    }
    raise(DblClick);
  });
}

}  // namespace ui
