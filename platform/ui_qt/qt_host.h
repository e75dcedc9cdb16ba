// QtHost: the desktop Host on Qt 6 Widgets. Each loaded form gets a FormView (its window and
// widgets); MDI child forms open inside the MDI main window; modal forms block in a dialog's
// own event loop until the model hides or unloads them; message boxes, input boxes and task
// dialogs answer with the vbOK, vbYes... values and Portuguese buttons; timers run on QTimer and
// tick through the model. The program's end is an event too: the Host tells its ending
// handler (by default: leave the main loop), so tests see it without the process exiting.
//
// A QApplication must exist before the Host. The Host makes itself the current ui::Host while it
// lives.
#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "platform/ui/host.h"

class QTimer;
class QWidget;

namespace ui_qt {

class FormView;
class MainWindow;

class DesktopKeys;

class QtHost : public ui::Host {
 public:
  QtHost();
  ~QtHost() override;

  int message_box(const ui::MessageBoxRequest& request) override;
  std::optional<std::string> input_box(const ui::InputBoxRequest& request) override;
  int task_dialog(const ui::TaskDialogRequest& request) override;
  std::optional<std::string> file_dialog(const ui::FileDialogRequest& request) override;
  std::optional<ui::Color> color_dialog(ui::Color current) override;
  ui::Menu* popup_menu(ui::Form& form, ui::Menu& menu) override;
  void run_modal(ui::Form& form) override;

  void form_loaded(ui::Form& form) override;
  void form_shown(ui::Form& form) override;
  void form_hidden(ui::Form& form) override;
  void form_unloaded(ui::Form& form) override;
  void timer_changed(ui::Timer& timer) override;

  std::string clipboard_text() override;
  void set_clipboard_text(const std::string& text) override;
  void clear_clipboard() override;
  void mouse_pointer_changed(int pointer) override;
  void do_events() override;
  ui::ScreenMetrics screen() const override;
  bool locale_day_first() const override;
  void program_ending() override;

  // Runs the main loop until the program ends; returns at once when it already has.
  int exec();
  // What happens when the program ends (the default leaves every event loop).
  void set_ending_handler(std::function<void()> handler) { ending_handler_ = std::move(handler); }

  // The window of a loaded form (null when it is not loaded).
  FormView* view(const ui::Form& form) const;
  MainWindow* main_window() const;
  // The window dialogs of the Host are shown over.
  QWidget* dialog_parent() const;

  // Qt's active child window becomes the model's active child again.
  void resync_active_child();

  // While the Host itself moves Qt's active window, Qt's activation signals are its own echo.
  struct ActivationScope {
    explicit ActivationScope(QtHost& h) : host(h) { ++host.activation_quiet_; }
    ~ActivationScope() { --host.activation_quiet_; }
    QtHost& host;
  };

 private:
  void child_window_activated(QWidget* sub_window);

  std::map<const ui::Form*, QPointer<FormView>> views_;
  std::unique_ptr<DesktopKeys> keys_;
  std::map<ui::Timer*, QPointer<QTimer>> timers_;
  std::function<void()> ending_handler_;
  bool wait_cursor_ = false;
  int activation_quiet_ = 0;
};

}  // namespace ui_qt
