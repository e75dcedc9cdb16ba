/*
 * Builds a panel as a tree that owns its groups, which own their items, and passes the user's
 * clicks on to ItemClick. Changes to an item or group climb the back pointers to the panel, which
 * announces them as a change of its items. Clear destroys the whole tree, so references and
 * pointers from AddGroup, AddItem or the lookups end there.
 */
#include "platform/ui/task_panel.h"

#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"

namespace ui {
namespace {
[[noreturn]] void out_of_range() {
  throw vb::RuntimeError(vb::kSubscriptOutOfRange, "Subscript out of range");
}
}  // namespace

void TaskPanelItem::changed() { group_->panel_->panel_changed(); }

void TaskPanelItem::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  changed();
}

void TaskPanelItem::SetIconIndex(int icon) {
  icon_ = icon;
  changed();
}

void TaskPanelItem::SetEnabled(bool enabled) {
  // Setting the same state again announces nothing.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  changed();
}

void TaskPanelItem::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  changed();
}

void TaskPanelGroup::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  panel_->panel_changed();
}

void TaskPanelGroup::SetToolTipText(std::string text) {
  tooltip_ = std::move(text);
  panel_->panel_changed();
}

void TaskPanelGroup::SetExpanded(bool expanded) {
  expanded_ = expanded;
  panel_->panel_changed();
}

TaskPanelItem& TaskPanelGroup::AddItem(int id, std::string caption, int type, int icon) {
  items_.push_back(
      std::unique_ptr<TaskPanelItem>(new TaskPanelItem(this, id, std::move(caption), type, icon)));
  panel_->panel_changed();
  // Items are held by pointer, so this reference stays valid as the list grows.
  return *items_.back();
}

TaskPanelItem& TaskPanelGroup::Item(int index) {
  if (index < 0 || index >= ItemCount()) out_of_range();
  return *items_[index];
}

// AddItem does not compare ids; with duplicates, the item added first is found.
TaskPanelItem* TaskPanelGroup::Find(int id) {
  for (auto& item : items_) {
    if (item->Id() == id) return item.get();
  }
  return nullptr;
}

TaskPanel::TaskPanel(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::TaskPanel) {}

TaskPanel::~TaskPanel() = default;

TaskPanelGroup& TaskPanel::AddGroup(int id, std::string caption) {
  groups_.push_back(
      std::unique_ptr<TaskPanelGroup>(new TaskPanelGroup(this, id, std::move(caption))));
  panel_changed();
  return *groups_.back();
}

TaskPanelGroup& TaskPanel::Group(int index) {
  if (index < 0 || index >= GroupCount()) out_of_range();
  return *groups_[index];
}

TaskPanelGroup* TaskPanel::FindGroup(int id) {
  for (auto& group : groups_) {
    if (group->Id() == id) return group.get();
  }
  return nullptr;
}

void TaskPanel::Clear() {
  groups_.clear();
  panel_changed();
}

void TaskPanel::SetIcons(ui::ImageList* icons) {
  icons_ = icons;
  // The panel keeps a plain pointer and does not own the image list.
  changed(Prop::Picture);
}

void TaskPanel::user_click(TaskPanelItem& item) {
  require_usable("click an item of");
  // The item may come from another panel, so its owner is checked before its type and state.
  if (&item.Group().panel() != this || item.Type() != xtpTaskItemTypeLink || !item.Enabled() ||
      !item.Visible()) {
    throw UserActionError(Name() + ": the item \"" + item.Caption() + "\" cannot be clicked");
  }
  run_event([&] { raise(ItemClick, item); });
}

void TaskPanel::user_click(int group_id, int item_id) {
  TaskPanelGroup* group = FindGroup(group_id);
  TaskPanelItem* item = group != nullptr ? group->Find(item_id) : nullptr;
  // An unknown group and an unknown item end in the same error.
  if (item == nullptr) {
    throw UserActionError(Name() + " has no item " + std::to_string(item_id) + " in group " +
                          std::to_string(group_id));
  }
  // The other overload checks that the item can be clicked.
  user_click(*item);
}

}  // namespace ui
