// ControlBinding: one control of the model mirrored by Qt widgets. It observes the control and
// re-reads the changed property into its widgets (model -> widget); the user's input on those
// widgets never edits them behind the model's back: it is routed to the control's user_*
// entry points (widget -> model), whose changes then come back through the observer. Each kind
// of control has its own subclass; this base keeps what they share: the common properties, the
// focus on a click, the keys sent to the form, and the rule that a binding detached from its
// control (the form unloaded) never touches the model again.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>
#include <vector>

#include "platform/ui/control.h"

class QLabel;
class QMenuBar;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace ui_qt {

class FormView;

// Whether any control of the form stands in `container` (a frame, panel, picture box).
bool holds_controls(const ui::Control& container);
// A panel that holds no control but shows a value beside its caption, as a read-only field.
bool value_panel(const ui::Control& control);

class ControlBinding : public QObject, public ui::ControlObserver {
 public:
  // Where the form puts the binding's widget.
  enum class Placement { Grid, Top, Bottom, None };

  ControlBinding(FormView& view, ui::Control& control);
  ~ControlBinding() override;

  ui::Control& control() const { return control_; }
  FormView& view() const { return view_; }
  bool attached() const { return attached_; }

  // Builds the widgets and reads every property. Called once, right after construction.
  void build();
  // Stops observing; the widgets stay until their window goes.
  void detach();

  // The widget placed in the layout (null for controls without one: timers, image lists).
  QWidget* widget() const { return widget_; }
  // The widget that takes the keyboard focus when the control has it.
  virtual QWidget* focus_widget() const { return widget_; }
  // Containers: the widget holding the controls placed on `page` (plain containers have one,
  // whatever the page), each with a QGridLayout; and every such widget.
  virtual QWidget* page_widget(int page) const;
  virtual std::vector<QWidget*> page_widgets() const { return {}; }
  virtual Placement placement() const;
  // The caption the layout hint asks to draw beside the control (null when none).
  QLabel* hint_label() const { return hint_label_; }

  // Puts the widget where code placed the control (Move), or holds the width and height code
  // set while the rows place it; then the container's scrolling extent follows.
  void apply_geometry();
  // Whether the widget stands where code put it, out of the rows of its surface.
  bool placed_in_code() const { return placed_in_code_; }
  // A container: a control inside it moved or changed size (a scrolling box takes the room).
  virtual void content_placed() {}

  // Reads every property again.
  void sync();
  // Shows or hides the widgets as the control's Visible says (after they moved in the layout).
  void apply_visibility();
  // Menus and command bars put their menu-bar entries on the window's menu bar.
  virtual void add_to_menu_bar(QMenuBar* bar) { (void)bar; }
  // A control edited in place by its widget (numbers, masks, dates) hands the edit to the model.
  virtual void commit_pending() {}
  // Work put off to the next turn of the event loop (rebuilding lists), done now.
  virtual void flush() {}

  void control_changed(ui::Control& control, ui::Prop what) final;

 protected:
  // Creates the widgets (set_widget) of the kind.
  virtual void create() = 0;
  // Reads one property into the widgets. The base handles the common properties.
  virtual void refresh(ui::Prop what);
  // Every property of the kind (the common ones are read by sync()).
  virtual void refresh_all() {}
  // The control is going (or its form unloaded): whatever reads the model live, such as an
  // item model behind a view, must stop now, before the widgets hear of anything else.
  virtual void on_detach() {}

  void set_widget(QWidget* widget);
  // Routes the widget's input through eventFilter and keeps Qt from moving the focus itself.
  void watch(QWidget* widget);
  // watch() on a widget and every widget inside it (spin boxes, combo boxes).
  void watch_tree(QWidget* widget);

  bool eventFilter(QObject* watched, QEvent* event) override;
  // Mouse hooks, after the focus moved here on a press (false: the control refused it).
  // Returning true swallows the event; false lets the widget have it.
  virtual bool on_press(QWidget* target, QMouseEvent* event);
  virtual bool on_release(QWidget* target, QMouseEvent* event);
  virtual bool on_double_click(QWidget* target, QMouseEvent* event);
  // The widget's access key (Alt+letter) was pressed: true when the binding took it; by default
  // the widget acts as on a click (a push button's clicked signal).
  virtual bool on_access_key() { return false; }
  // A key press; the default sends it to the form. False lets the widget have the key (a
  // control edited in place).
  virtual bool on_key(QKeyEvent* event);
  // Whether an in-place editor of the widget is open: the keys it leaves (Enter, Esc) reach the
  // widget after the editor dealt with them, and are not the control's.
  virtual bool editing() const { return false; }
  // Whether the widget itself takes this key (edited in place, committed later).
  virtual bool edits_locally(const QKeyEvent* event) const {
    (void)event;
    return false;
  }
  // The second press of a double click (Qt sends it before the double click itself): by default
  // it does nothing, as the double click that follows stands for it.
  virtual bool on_second_press(QWidget* target, QMouseEvent* event);
  // Whether the release that ends a double click is kept from the widget (true by default: the
  // double click had its events).
  virtual bool swallow_release_after_double_click() const { return true; }
  // Whether a press moves the focus here before on_press runs.
  virtual bool focus_on_press() const { return control_.focusable(); }

  // Runs a user action on the model: what the model refuses (UserActionError) only beeps,
  // other errors reach the error handler; then the widgets are read again from the model.
  // False when the binding was detached meanwhile (its form unloaded; it may even be gone, so
  // the caller must not touch it any more).
  [[nodiscard]] bool act(const std::function<void()>& action);
  // The second press of a double click: the first already raised Click, so only the double
  // click's own events must follow.
  [[nodiscard]] bool act_double_click(const std::function<void()>& action);

  // Before the user acts here: the edit in progress elsewhere goes to the model and this
  // window comes to the front. False when the binding must stop (its form went away or a
  // handler refused).
  [[nodiscard]] bool prepare_input();

  // True while the binding writes into its widgets (signals from them are its own echo).
  bool syncing() const { return syncing_ > 0; }
  struct SyncScope {
    explicit SyncScope(ControlBinding& b) : binding(b) { ++binding.syncing_; }
    ~SyncScope() { --binding.syncing_; }
    ControlBinding& binding;
  };

  // Common properties, for kinds that paint colours on a part of their widgets.
  virtual void apply_colors();

  // For kinds whose widgets are built again from the whole model: a change marks them stale
  // and flush() runs once on the next turn of the event loop, however many changes come first
  // (or earlier, when the window asks before user input).
  void schedule_rebuild();
  void mark_stale() { stale_ = true; }
  bool stale() const { return stale_; }
  // Called by the rebuild as it starts: the widgets will match the model again.
  void mark_fresh() { stale_ = false; }

 private:
  void refresh_guarded(ui::Prop what);
  bool second_press(const QMouseEvent& event);
  void update_hint_label();

  FormView& view_;
  ui::Control& control_;
  QWidget* widget_ = nullptr;
  QLabel* hint_label_ = nullptr;
  bool attached_ = true;
  int syncing_ = 0;
  // The last press, to tell the second press of a double click.
  quint64 last_press_time_ = 0;
  QPoint last_press_pos_;
  bool in_double_click_ = false;
  bool stale_ = false;
  bool flush_scheduled_ = false;
  bool placed_in_code_ = false;
  // The widget's place and size last told to the model.
  QRect reported_;
};

}  // namespace ui_qt
