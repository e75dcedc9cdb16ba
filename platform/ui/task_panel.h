// TaskPanel: a side panel of groups, each with an id, a caption and items (links or plain
// texts) with an id, caption, icon and enabled state. A click on an enabled link fires
// ItemClick. Groups and items count from 0; they are usually found by id.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/control.h"
#include "platform/vb/variant.h"

namespace ui {

class ImageList;
class TaskPanel;
class TaskPanelGroup;

constexpr int xtpTaskItemTypeLink = 1;
constexpr int xtpTaskItemTypeText = 2;

class TaskPanelItem {
 public:
  int Id() const { return id_; }
  int Type() const { return type_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int IconIndex() const { return icon_; }  // position (from 1) in the panel's icons, 0 none
  void SetIconIndex(int icon);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const vb::Variant& Tag() const { return tag_; }
  void SetTag(vb::Variant tag) { tag_ = std::move(tag); }
  TaskPanelGroup& Group() const { return *group_; }

 private:
  friend class TaskPanelGroup;
  TaskPanelItem(TaskPanelGroup* group, int id, std::string caption, int type, int icon)
      : group_(group), id_(id), type_(type), caption_(std::move(caption)), icon_(icon) {}
  void changed();

  TaskPanelGroup* group_;
  int id_;
  int type_;
  std::string caption_;
  int icon_;
  bool enabled_ = true;
  bool visible_ = true;
  vb::Variant tag_;
};

class TaskPanelGroup {
 public:
  int Id() const { return id_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const std::string& ToolTipText() const { return tooltip_; }
  void SetToolTipText(std::string text);
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded);
  TaskPanelItem& AddItem(int id, std::string caption, int type = xtpTaskItemTypeLink, int icon = 0);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  TaskPanelItem& Item(int index);  // from 0; run-time error 9 when out of range
  TaskPanelItem* Find(int id);
  TaskPanel& panel() const { return *panel_; }

 private:
  friend class TaskPanel;
  friend class TaskPanelItem;
  TaskPanelGroup(TaskPanel* panel, int id, std::string caption)
      : panel_(panel), id_(id), caption_(std::move(caption)) {}

  TaskPanel* panel_;
  int id_;
  std::string caption_;
  std::string tooltip_;
  bool expanded_ = true;
  std::vector<std::unique_ptr<TaskPanelItem>> items_;
};

class TaskPanel : public Control {
 public:
  TaskPanel(Form* form, std::string name);
  ~TaskPanel() override;

  TaskPanelGroup& AddGroup(int id, std::string caption);
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  TaskPanelGroup& Group(int index);  // from 0; run-time error 9 when out of range
  TaskPanelGroup* FindGroup(int id);
  void Clear();
  ui::ImageList* Icons() const { return icons_; }
  void SetIcons(ui::ImageList* icons);

  std::function<void(TaskPanelItem& Item)> ItemClick;

  // The user clicks an item: it must be a visible, enabled link (else UserActionError).
  void user_click(TaskPanelItem& item);
  void user_click(int group_id, int item_id);
  bool focusable() const override { return false; }

 private:
  friend class TaskPanelGroup;
  friend class TaskPanelItem;
  void panel_changed() { changed(Prop::Items); }

  std::vector<std::unique_ptr<TaskPanelGroup>> groups_;
  ui::ImageList* icons_ = nullptr;
};

}  // namespace ui
