/*
 * Links menu items into a tree of plain pointers and raises Click for a choice that passes the
 * checks. The constructor enters an item in its parent's list and the destructor undoes the links,
 * so the tree owns none of its items.
 */
#include "platform/ui/menu.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"

namespace ui {

Menu::Menu(Form* form, std::string name, std::string caption, Menu* parent)
    : Control(form, std::move(name), ControlKind::Menu),
      caption_(std::move(caption)),
      parent_(parent) {
  if (parent_ != nullptr) parent_->items_.push_back(this);
}

// Unlinks both ways, so parent and sub-items may be destroyed in either order without leaving a
// dangling pointer.
Menu::~Menu() {
  if (parent_ != nullptr) std::erase(parent_->items_, this);
  for (Menu* item : items_) item->parent_ = nullptr;
}

void Menu::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  changed(Prop::Caption);
}

void Menu::SetChecked(bool checked) {
  checked_ = checked;
  changed(Prop::Value);
}

void Menu::SetShortcut(std::string shortcut) {
  shortcut_ = std::move(shortcut);
  changed(Prop::Style);
}

void Menu::user_click(const Menu* popped) {
  // Starts at the item itself and stops before popped. If popped is null or not an ancestor, the
  // walk checks every level up to the top.
  for (const Menu* m = this; m != nullptr && m != popped; m = m->parent_) {
    if (!m->Enabled() || !m->Visible()) {
      throw UserActionError("the menu item " + Name() + " cannot be chosen: " + m->Name() +
                            " is disabled or hidden");
    }
  }
  if (!items_.empty()) throw UserActionError("the menu item " + Name() + " only opens a sub-menu");
  if (caption_ == "-") throw UserActionError("the menu item " + Name() + " is a separator");
  if (!form().loaded()) throw UserActionError("the form of " + Name() + " is not loaded");
  run_event([&] { raise(Click); });
}

}  // namespace ui
