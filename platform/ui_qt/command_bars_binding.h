// CommandBarsBinding: the command bars as Qt menus and toolbars: the menu bar's controls go on
// the window's menu bar, each toolbar becomes a QToolBar. Bars are rebuilt on the next turn of
// the event loop after their controls change (a menu build adds hundreds of them), and a click
// on an action of a build that is no longer current is ignored. Choosing a control goes to the
// model (user_execute); pop-ups open by themselves.
#pragma once

#include <QPointer>
#include <map>
#include <vector>

#include "platform/ui_qt/control_binding.h"

class QAction;
class QMenu;
class QToolBar;

namespace ui {
class CommandBarControl;
class CommandBarControls;
}  // namespace ui

namespace ui_qt {

class CommandBarsBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  Placement placement() const override { return Placement::Top; }
  void add_to_menu_bar(QMenuBar* bar) override;
  void flush() override;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;

 private:
  void rebuild();
  // The actions for `controls`, added to a menu or a toolbar by `add`.
  template <class Add>
  void build_controls(ui::CommandBarControls& controls, Add add);
  QAction* build_control(ui::CommandBarControl& control);
  QIcon icon_of(int icon_id);

  QWidget* box_ = nullptr;
  std::vector<QToolBar*> toolbars_;
  std::vector<QAction*> menu_bar_actions_;
  QPointer<QObject> build_;  // owns one build's actions and menus
  std::map<int, QIcon> icons_;
};

}  // namespace ui_qt
