// The calendar's face: a header of the days in view over a scrolled grid of half hours, the
// items drawn as boxes in their label's colour (side by side where they overlap). A drag moves
// an item (with Ctrl, copies it); a drag at its top or bottom edge resizes it; a double click
// opens an item or an empty time; Delete, Ctrl+C, Ctrl+X and Ctrl+V act on the selected item
// and the chosen time. Every action goes to the model, which asks the form first.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "platform/ui_qt/control_binding.h"
#include "platform/vb/datetime.h"

class QScrollBar;

namespace ui {
class CalendarControl;
struct CalendarEvent;
}  // namespace ui

namespace ui_qt {

class CalendarBinding;

class CalendarWidget : public QWidget {
 public:
  CalendarWidget(CalendarBinding& binding, ui::CalendarControl& calendar);
  QSize sizeHint() const override { return {720, 420}; }
  QSize minimumSizeHint() const override { return {360, 240}; }

  // What lies under a point of the widget.
  struct Hit {
    long item = 0;
    int day = -1;  // index in the days in view; -1 outside the grid
    vb::DateTime at;
    enum class Zone { Body, Top, Bottom } zone = Zone::Body;
  };
  Hit hit(QPoint pos) const;

  // Drag state, driven by the binding's press and release and the widget's own moves.
  void begin_drag(QPoint pos);
  std::optional<vb::DateTime> drag_target() const;
  struct Drag {
    QPoint from;
    Hit start;
    bool active = false;   // moved far enough to be a drag
    bool allowed = false;  // the model let it start
    QPoint now;
  };
  Drag& drag() { return drag_; }
  void end_drag();
  vb::DateTime chosen_time() const { return chosen_; }
  void choose(vb::DateTime at) {
    chosen_ = at;
    update();
  }
  // Scrolls to the working day's start, or higher up to the first item of the days in view that
  // starts before it, so that an item of the early hours is in sight.
  void scroll_to_work_day();
  // Scrolls up to the first item of the days in view when it starts above what is in sight.
  void show_early_items();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int header_height() const;
  int slot_height() const;
  // The first half-hour to show: the working day's start, or an earlier item's start.
  int first_slot() const;
  int hour_width() const;
  double day_width() const;
  int body_top() const { return header_height(); }
  int y_of(std::int64_t micros_of_day) const;
  QRect item_rect(const ui::CalendarEvent& e, int day, int column, int columns) const;
  void lay_scroll();

  QPointer<CalendarBinding> binding_;
  ui::CalendarControl& calendar_;
  QScrollBar* scroll_ = nullptr;
  Drag drag_;
  vb::DateTime chosen_;
};

class CalendarBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  ui::CalendarControl& calendar() const;
  // Runs a user action (see ControlBinding::act).
  bool run(const std::function<void()>& action) { return act(action); }

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;
  bool on_key(QKeyEvent* event) override;

 private:
  QPointer<CalendarWidget> widget_;
};

}  // namespace ui_qt
