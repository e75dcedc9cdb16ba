// FormView: one loaded form on the Qt desktop. It builds the form's window (a dialog, a child
// window of the MDI main window, or the main window itself), one binding per control, and lays
// the controls out from their containers, layout hints and tab order. It observes the form
// (caption, focus, controls added at run time) and turns the window's own events into the
// model's entry points: the close box into user_close (QueryUnload, Unload), keys into
// user_key / user_type, a resize into host_resized. It lives from the form's Load to its
// Unload; once retired it never touches the form again.
#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <set>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui_qt/control_binding.h"
#include "platform/ui_qt/grid_placement.h"

class QDialog;
class QEventLoop;
class QGridLayout;
class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QVBoxLayout;
class QWidget;

namespace ui_qt {

class MainWindow;
class QtHost;

class FormView : public QObject, public ui::FormObserver {
 public:
  enum class WindowKind { Dialog, Child, Main };

  FormView(QtHost& host, ui::Form& form);
  ~FormView() override;

  ui::Form& form() const { return form_; }
  QtHost& host() const { return host_; }
  WindowKind window_kind() const { return kind_; }
  // The top-level window, the MDI child window, or the main window.
  QWidget* window() const { return window_; }
  // The widget holding the controls' grid.
  QWidget* body() const { return body_; }
  MainWindow* main_window() const;
  QMdiSubWindow* sub_window() const;

  ControlBinding* binding(const ui::Control& control) const;
  QWidget* widget(const ui::Control& control) const;

  void show();
  void hide();
  // Runs until the form is hidden or unloaded or the program ends.
  void run_modal();
  // The form unloaded: stop observing, close the window and go.
  void retire();
  bool retired() const { return retired_; }

  // For bindings.
  // Sends a key press to the form (after the edit in progress went to the model).
  void route_key(const QKeyEvent& event);
  // Hands the edit in progress of the active control to the model, unless `except` holds it.
  void commit_pending(const ControlBinding* except = nullptr);
  // The user acts on this window: it becomes the active form. False when it cannot.
  bool bring_to_front();
  // The controls are placed again on the next turn of the event loop.
  void relayout_later();
  // The menu bar is built again on the next turn of the event loop.
  void rebuild_menus_later();
  // A caption changed: the window's access keys are worked out again on the next turn.
  void access_keys_later();
  // Deferred work done now: layout, menus, the bindings' rebuilt lists.
  void flush();
  // While a pop-up menu of the form is open its items only report the choice.
  bool in_popup() const { return popup_depth_ > 0; }
  struct PopupScope {
    explicit PopupScope(FormView& v) : view(v) { ++view.popup_depth_; }
    ~PopupScope() { --view.popup_depth_; }
    FormView& view;
  };

  // ui::FormObserver
  void form_changed(ui::Form& form, ui::FormProp what) override;
  void focus_changed(ui::Form& form, ui::Control* from, ui::Control* to) override;
  void control_added(ui::Form& form, ui::Control& control) override;
  void control_removed(ui::Form& form, ui::Control& control) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void create_window();
  void add_binding(ui::Control& control);
  void drop_binding(const ui::Control& control);
  void relayout();
  void layout_grid(QGridLayout* grid, const std::vector<ControlBinding*>& children);
  // Whether a control takes a share of the height to spare: a shown area that grows, or a shown
  // frame or page holding one (worked out by relayout for its pass).
  bool takes_height(const ControlBinding* b) const { return taking_height_.count(b) != 0; }
  void find_height_takers();
  void layout_rows(QGridLayout* grid, const std::vector<ControlBinding*>& children,
                   const std::vector<GridItem>& items);
  QGridLayout* grid_of(ui::Control* container, int page) const;
  void rebuild_menus();
  void apply_access_keys();
  void apply_form(ui::FormProp what);
  void apply_focus();
  // The window's place and size in the normal state, as the form asked them.
  void apply_normal_bounds();
  void keep_over_main_window();
  void fit_to_content();
  // Moves the window (never resizes it) so that its frame lies within `room` where it can.
  void keep_within(const QRect& room);
  // Where a window of its own may lie: its screen's work area, less the band of the main
  // window down to its menu bar while that is shown, so that the menus stay within reach.
  QRect own_window_room() const;
  void report_size();

  QtHost& host_;
  ui::Form& form_;
  WindowKind kind_ = WindowKind::Dialog;
  QPointer<QWidget> window_;
  QWidget* surface_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* top_ = nullptr;
  QVBoxLayout* bottom_ = nullptr;
  QMenuBar* menu_bar_ = nullptr;
  std::map<const ui::Control*, ControlBinding*> bindings_;
  std::set<const ControlBinding*> taking_height_;
  QEventLoop* modal_loop_ = nullptr;
  bool retired_ = false;
  bool shown_once_ = false;
  bool relayout_pending_ = false;
  bool menus_pending_ = false;
  bool keys_pending_ = false;
  int popup_depth_ = 0;
};

}  // namespace ui_qt
