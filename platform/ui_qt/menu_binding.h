// MenuBinding: one menu item as a QAction (with a QMenu when it has sub-items). Top-level items
// go on the window's menu bar; a chosen item goes to the model (user_click). The same QMenu
// serves Form::PopupMenu, where the item chosen is only reported back to the model.
#pragma once

#include <QPoint>
#include <QPointer>

#include "platform/ui_qt/control_binding.h"

class QAction;
class QMenu;

namespace ui {
class Menu;
}

namespace ui_qt {

class MenuBinding : public ControlBinding {
 public:
  MenuBinding(FormView& view, ui::Control& control);
  ~MenuBinding() override;

  QAction* action() const { return action_; }
  void add_to_menu_bar(QMenuBar* bar) override;
  // Shows the item's sub-menu at `pos` and returns the item chosen (null when none).
  ui::Menu* pop_up(const QPoint& pos);

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;

 private:
  ui::Menu& menu() const;
  // Fills the sub-menu from the model's items (their own bindings' actions).
  void populate();

  QAction* action_ = nullptr;
  QPointer<QMenu> submenu_;
};

}  // namespace ui_qt
