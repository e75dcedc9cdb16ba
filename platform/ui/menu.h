// Menu: one item of a form's menu, or of a pop-up menu (Form::PopupMenu); an item whose
// parent is another item is one of its sub-items. Click fires when the user chooses it.
#pragma once

#include <vector>

#include "platform/ui/control.h"

namespace ui {

class Menu : public Control {
 public:
  Menu(Form* form, std::string name, std::string caption = {}, Menu* parent = nullptr);
  ~Menu() override;

  const std::string& Caption() const { return caption_; }  // "-" is a separator
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  const std::string& Shortcut() const { return shortcut_; }  // "Ctrl+N", "F5"
  void SetShortcut(std::string shortcut);
  Menu* ParentMenu() const { return parent_; }
  const std::vector<Menu*>& Items() const { return items_; }

  // The user chooses the item: it and its parents must be enabled and visible, and it must have
  // no sub-items (else UserActionError); then Click. Chosen from the pop-up of `popped` (one of
  // its parents), the parents count up to that menu only: a menu kept hidden from the menu bar
  // to be popped up still offers its items.
  void user_click(const Menu* popped = nullptr);
  bool focusable() const override { return false; }

 private:
  std::string caption_;
  bool checked_ = false;
  std::string shortcut_;
  Menu* parent_;
  std::vector<Menu*> items_;
};

}  // namespace ui
