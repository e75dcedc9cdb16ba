// Bindings of the status bar (a QStatusBar of panel labels; the simple text, when set, in
// their place) and the classic toolbar (a QToolBar of actions). Both are rebuilt from the model
// when their panels or buttons change; a click on a panel or a button goes to the model.
#pragma once

#include <QPointer>
#include <vector>

#include "platform/ui_qt/control_binding.h"

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;

namespace ui_qt {

class StatusBarBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  Placement placement() const override { return Placement::Bottom; }

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;

 private:
  void show_panels();
  int panel_of(const QWidget* target) const;  // 1-based, 0 when none

  QStatusBar* bar_ = nullptr;
  QLabel* simple_ = nullptr;
  std::vector<QLabel*> panels_;
};

class ToolbarBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  Placement placement() const override { return Placement::Top; }

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;

 private:
  void show_buttons();
  void rebuild_buttons();

  QToolBar* bar_ = nullptr;
  // Owns the actions of one build; replaced (and deleted later) by the next.
  QPointer<QObject> actions_;
  std::vector<QAction*> actions_list_;
  std::vector<int> styles_;  // the button styles the actions were built for
};

}  // namespace ui_qt
