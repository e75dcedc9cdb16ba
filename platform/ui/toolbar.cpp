/*
 * Holds a row of buttons that the toolbar owns and finds by key or by a position counted from 1.
 * Each button stores its position, refreshed on insertion and removal, and a pressed group button
 * uses it to release its neighbours. Changes to a button's look or state are reported as the
 * toolbar's Items. A user's click settles the pressed state first, then raises ButtonClick.
 */
#include "platform/ui/toolbar.h"

#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"

namespace ui {

void ToolbarButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  toolbar_->changed(Prop::Items);
}

void ToolbarButton::SetToolTipText(std::string text) {
  tool_tip_ = std::move(text);
  toolbar_->changed(Prop::Items);
}

// Unlike the other button setters, this one sends no notification.
void ToolbarButton::SetTag(std::string tag) { tag_ = std::move(tag); }

void ToolbarButton::SetImage(std::string image) {
  image_ = std::move(image);
  toolbar_->changed(Prop::Items);
}

void ToolbarButton::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  toolbar_->changed(Prop::Items);
}

void ToolbarButton::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  toolbar_->changed(Prop::Items);
}

void ToolbarButton::SetValue(bool pressed) {
  if (pressed == value_) return;
  value_ = pressed;
  if (pressed && style_ == tbrButtonGroup) {
    // Buttons of a group, between separators, are pressed one at a time.
    const int me = index_ - 1;
    // Stored positions count from 1, the vector from 0. With group, group, separator, group,
    // pressing the first gives me = 0: the second is released and the walk stops at the separator,
    // leaving the fourth alone. Writing value_ directly lets one notification cover them all.
    auto& all = toolbar_->buttons_;
    for (int i = me - 1; i >= 0 && all[i]->style_ == tbrButtonGroup; --i) all[i]->value_ = false;
    for (int i = me + 1; i < static_cast<int>(all.size()) && all[i]->style_ == tbrButtonGroup;
         ++i) {
      all[i]->value_ = false;
    }
  }
  toolbar_->changed(Prop::Items);
}

Toolbar::Toolbar(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::Toolbar) {}

ToolbarButton& Toolbar::AddButton(int index, std::string key, std::string caption, int style,
                                  std::string image) {
  // Both checks come before the button is made, so a refused call leaves the toolbar as it was.
  // Empty keys may repeat.
  if (!key.empty() && Button(key) != nullptr) {
    throw vb::RuntimeError(35602, "Key is not unique in collection");
  }
  if (index == -1) index = ButtonCount() + 1;
  // With three buttons, 1 to 4 are accepted, and 4 appends just as -1 does.
  if (index < 1 || index > ButtonCount() + 1) throw vb::RuntimeError(35600, "Index out of bounds");
  std::unique_ptr<ToolbarButton> button(new ToolbarButton(this));
  button->key_ = std::move(key);
  button->caption_ = std::move(caption);
  button->style_ = style;
  button->image_ = std::move(image);
  ToolbarButton& ref = *button;
  buttons_.insert(buttons_.begin() + (index - 1), std::move(button));
  renumber();
  changed(Prop::Items);
  return ref;
}

ToolbarButton& Toolbar::Button(int index) {
  if (index < 1 || index > ButtonCount()) throw vb::RuntimeError(35600, "Index out of bounds");
  return *buttons_[index - 1];
}

ToolbarButton* Toolbar::Button(std::string_view key) {
  for (auto& b : buttons_) {
    if (b->key_ == key) return b.get();
  }
  return nullptr;
}

void Toolbar::RemoveButton(int index) {
  // Called only for its range check, which throws before anything is erased.
  Button(index);
  buttons_.erase(buttons_.begin() + (index - 1));
  renumber();
  changed(Prop::Items);
}

void Toolbar::ClearButtons() {
  buttons_.clear();
  changed(Prop::Items);
}

void Toolbar::SetIcons(ImageList* images) {
  images_ = images;
  changed(Prop::Picture);
}

void Toolbar::renumber() {
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->index_ = static_cast<int>(i) + 1;
}

void Toolbar::user_click(ToolbarButton& button) {
  require_usable("click");
  if (&button.toolbar() != this || !button.Enabled() || !button.Visible() ||
      button.Style() == tbrSeparator || button.Style() == tbrPlaceholder) {
    throw UserActionError(Name() + ": the button \"" + button.Key() + "\" cannot be clicked");
  }
  run_event([&] {
    // The new value is in place before ButtonClick, so the handler can read it. Clicking a pressed
    // group button keeps it pressed and still raises the event.
    if (button.Style() == tbrCheck) button.SetValue(!button.Value());
    if (button.Style() == tbrButtonGroup) button.SetValue(true);
    raise(ButtonClick, button);
  });
}

void Toolbar::user_click(std::string_view key) {
  ToolbarButton* button = Button(key);
  if (button == nullptr)
    throw UserActionError(Name() + " has no button \"" + std::string(key) + "\"");
  user_click(*button);
}

}  // namespace ui
