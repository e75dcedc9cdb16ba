// CommandBarsBinding: the command bars as Qt menus and toolbars: the menu bar's controls go on
// the window's menu bar, each toolbar becomes a QToolBar, on the line of its dock the model
// gives it, beside the others of that line. A right click on the bars shows or hides each
// toolbar and moves the one under the pointer, through the model; the control under the
// pointer in a menu or toolbar goes to the model's highlight. Bars are rebuilt on the next turn
// of the event loop after their controls change (a menu build adds hundreds of them), and a
// click on an action of a build that is no longer current is ignored. Choosing a control goes
// to the model (user_execute); pop-ups open by themselves.
#pragma once

#include <QPointer>
#include <map>
#include <vector>

#include "platform/ui_qt/control_binding.h"

class QAction;
class QMenu;
class QToolBar;

namespace ui {
class CommandBar;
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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void show_bars_menu(const QPoint& at, QToolBar* under);
  void highlight(ui::CommandBarControl* target);
  // The actions for `controls`, added to a menu or a toolbar by `add`.
  template <class Add>
  void build_controls(ui::CommandBarControls& controls, Add add);
  QAction* build_control(ui::CommandBarControl& control);
  QIcon icon_of(int icon_id);

  QWidget* box_ = nullptr;
  std::vector<QToolBar*> toolbars_;
  std::vector<ui::CommandBar*> toolbar_bars_;  // the model's bar of each of toolbars_
  std::vector<QWidget*> lines_;
  ui::CommandBarControl* highlighted_ = nullptr;
  std::vector<QAction*> menu_bar_actions_;
  QPointer<QObject> build_;  // owns one build's actions and menus
  std::map<int, QIcon> icons_;
};

}  // namespace ui_qt
