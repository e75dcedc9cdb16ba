// Toolbar: the classic toolbar, a row of buttons with a key, caption, tooltip, Tag, image and
// enabled and visible states. Buttons count from 1. A click on a button fires ButtonClick.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class ImageList;
class Toolbar;

constexpr int tbrDefault = 0;
constexpr int tbrCheck = 1;
constexpr int tbrButtonGroup = 2;
constexpr int tbrSeparator = 3;
constexpr int tbrPlaceholder = 4;
constexpr int tbrDropdown = 5;

class ToolbarButton {
 public:
  int Index() const { return index_; }
  const std::string& Key() const { return key_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const std::string& ToolTipText() const { return tool_tip_; }
  void SetToolTipText(std::string text);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  // The key of the image in the toolbar's image list.
  const std::string& Image() const { return image_; }
  void SetImage(std::string image);
  int Style() const { return style_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Pressed state of check and group buttons.
  bool Value() const { return value_; }
  void SetValue(bool pressed);
  Toolbar& toolbar() const { return *toolbar_; }

 private:
  friend class Toolbar;
  explicit ToolbarButton(Toolbar* toolbar) : toolbar_(toolbar) {}
  Toolbar* toolbar_;
  int index_ = 0;
  std::string key_;
  std::string caption_;
  std::string tool_tip_;
  std::string tag_;
  std::string image_;
  int style_ = tbrDefault;
  bool enabled_ = true;
  bool visible_ = true;
  bool value_ = false;
};

class Toolbar : public Control {
 public:
  Toolbar(Form* form, std::string name);

  // Adds at `index` (1-based; -1 at the end). A key already used raises run-time error 35602.
  ToolbarButton& AddButton(int index = -1, std::string key = {}, std::string caption = {},
                           int style = tbrDefault, std::string image = {});
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  ToolbarButton& Button(int index);  // 1-based; run-time error 35600 when out of range
  ToolbarButton* Button(std::string_view key);
  void RemoveButton(int index);
  void ClearButtons();
  // The image list of the buttons' pictures (the forms' ImageList property).
  ImageList* Icons() const { return images_; }
  void SetIcons(ImageList* images);

  std::function<void(ToolbarButton& Button)> ButtonClick;

  // The user clicks a button (enabled and visible, else UserActionError): check buttons turn,
  // then ButtonClick. The focus does not move.
  void user_click(ToolbarButton& button);
  void user_click(std::string_view key);
  bool focusable() const override { return false; }

 private:
  friend class ToolbarButton;
  void renumber();
  std::vector<std::unique_ptr<ToolbarButton>> buttons_;
  ImageList* images_ = nullptr;
};

}  // namespace ui
