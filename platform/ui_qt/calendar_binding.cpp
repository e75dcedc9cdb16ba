/*
 * Draws the shown days as columns over 48 half-hour rows and turns mouse and keyboard input into
 * calls on the ui::CalendarControl model. The widget paints straight from the model and keeps only
 * view state: the scroll position, the chosen time and the drag in progress. Painting and hit
 * testing share place() and item_rect(), so a click finds the item where it was drawn. A drag
 * starts at the press, asks the model's permission once in mouseMoveEvent(), and ends at the
 * release, which must read drag_target() before end_drag() clears the state. Input reaches the
 * model through run() or act_double_click(); refresh() brings its changes back.
 */
#include "platform/ui_qt/calendar_binding.h"

#include <QInputDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/ui/calendar_control.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {

namespace {

constexpr std::int64_t kMinute = 60 * vb::DateTime::kMicrosPerSecond;
// The row of the grid and the step of every drag: times in the model are microseconds, so a row
// number is a time of day divided by kSlot.
constexpr std::int64_t kSlot = 30 * kMinute;
// Must cover exactly one day at kSlot each: 48 rows of 30 minutes are 24 hours.
constexpr int kSlots = 48;
// Pixel rows at the top and bottom of an item that act as resize handles.
constexpr int kEdge = 5;

QString two(int n) { return QString::number(n).rightJustified(2, '0'); }

QString day_caption(vb::DateTime d) {
  // weekday() counts from 1 with Sunday first, hence the minus one: 1 gives "dom", 7 gives "sáb".
  static const char* kNames[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
  return to_q(kNames[d.weekday() - 1]) + " " + two(d.day()) + "/" + two(d.month());
}

// Overlapping items of a day side by side: each item's column and the columns of its cluster.
struct Placed {
  const ui::CalendarEvent* event;
  int column = 0;
  int columns = 1;
};

// A sweep that relies on the items coming in order of start time. Each takes the first column
// already free at its start, and a cluster ends when an item starts at or after everything before
// it has ended. With 9:00-10:00, 9:30-11:00 and 10:00-10:30, the columns are 0, 1 and 0 again, and
// all three get columns = 2.
std::vector<Placed> place(const std::vector<const ui::CalendarEvent*>& events) {
  std::vector<Placed> out;
  std::vector<std::int64_t> column_ends;
  std::size_t cluster_start = 0;
  std::int64_t cluster_end = 0;
  // The number of columns is known only once the whole cluster has been seen, so it is written
  // back to the cluster's items here.
  auto close_cluster = [&] {
    const int n = static_cast<int>(column_ends.size());
    for (std::size_t i = cluster_start; i < out.size(); ++i) out[i].columns = std::max(1, n);
    column_ends.clear();
    cluster_start = out.size();
  };
  for (const ui::CalendarEvent* e : events) {
    const std::int64_t start = e->StartTime.micros();
    // A short item is drawn a full slot high, so it must also occupy one here: 9:00-9:05 counts as
    // lasting until 9:30, or a neighbour at 9:10 would be drawn over it.
    const std::int64_t end = std::max(e->EndTime.micros(), start + kSlot);
    if (!out.empty() && start >= cluster_end) close_cluster();
    int column = 0;
    while (column < static_cast<int>(column_ends.size()) && column_ends[column] > start) ++column;
    if (column == static_cast<int>(column_ends.size()))
      column_ends.push_back(end);
    else
      column_ends[column] = end;
    // A new cluster must not inherit the previous end; within one, a long early item keeps the
    // cluster open past shorter ones.
    cluster_end = out.size() == cluster_start ? end : std::max(cluster_end, end);
    out.push_back({e, column, 1});
  }
  // The last cluster has no following item to close it.
  close_cluster();
  return out;
}

bool shows(const ui::CalendarControl& calendar, vb::DateTime at) {
  // Whole days are compared, so the time of day in either value does not matter.
  for (const vb::DateTime& d : calendar.shown_days())
    if (at.day_number() == d.day_number()) return true;
  return false;
}

}  // namespace

CalendarWidget::CalendarWidget(CalendarBinding& binding, ui::CalendarControl& calendar)
    : binding_(&binding), calendar_(calendar) {
  // Moves must arrive with no button down too, for the resize cursor over an item's edge.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
  chosen_ = calendar_.ShownDay();
}

int CalendarWidget::header_height() const { return fontMetrics().height() + 10; }
int CalendarWidget::slot_height() const { return fontMetrics().height() + 6; }
int CalendarWidget::hour_width() const { return fontMetrics().horizontalAdvance("00:00") + 12; }

double CalendarWidget::day_width() const {
  const int days = static_cast<int>(calendar_.shown_days().size());
  const int usable = width() - hour_width() - scroll_->sizeHint().width();
  // Never below one pixel, so hit() can divide by it even when the widget is narrower than its
  // hour column and scroll bar.
  return std::max(1.0, static_cast<double>(usable) / std::max(1, days));
}

int CalendarWidget::y_of(std::int64_t micros_of_day) const {
  // Inverse of the row computation in hit(). With rows 20 pixels high and no scrolling, 9:00 is 18
  // slots, 360 pixels below body_top(); times scrolled out of sight give positions above it.
  return body_top() - scroll_->value() +
         static_cast<int>(static_cast<double>(micros_of_day) * slot_height() / kSlot);
}

void CalendarWidget::lay_scroll() {
  const int bar = scroll_->sizeHint().width();
  scroll_->setGeometry(width() - bar, body_top(), bar, std::max(0, height() - body_top()));
  const int body = kSlots * slot_height();
  // The range is what does not fit: 48 rows of 20 pixels in a body 600 high give 0 to 360, and a
  // body that shows the whole day gives 0 to 0.
  scroll_->setRange(0, std::max(0, body - (height() - body_top())));
  scroll_->setPageStep(std::max(1, height() - body_top()));
  scroll_->setSingleStep(slot_height());
}

void CalendarWidget::resizeEvent(QResizeEvent*) { lay_scroll(); }

// The row the view should open on: the start of the working day, or earlier if an item of the
// shown days begins before it. With a day starting at 8 (slot 16) and an item at 6:45, the result
// is slot 13, 6:30.
int CalendarWidget::first_slot() const {
  int slot = calendar_.DayStartHour() * 2;
  for (const vb::DateTime& day : calendar_.shown_days()) {
    for (const ui::CalendarEvent* e : calendar_.events_of(day)) {
      // An item running over from the day before starts at a negative offset; it counts from
      // midnight.
      const std::int64_t from = std::max<std::int64_t>(0, e->StartTime.micros() - day.micros());
      slot = std::min(slot, static_cast<int>(from / kSlot));
    }
  }
  return slot;
}

void CalendarWidget::scroll_to_work_day() {
  // The range must be current before the value is set, because QScrollBar clamps the value to it.
  lay_scroll();
  scroll_->setValue(first_slot() * slot_height());
}

void CalendarWidget::show_early_items() {
  lay_scroll();
  const int top = first_slot() * slot_height();
  // This only ever scrolls up; a view already at or above the first item stays put.
  if (top >= scroll_->value()) return;
  // An item the user has in sight keeps the view where it is.
  const std::int64_t shown_from =
                         static_cast<std::int64_t>(scroll_->value()) * kSlot / slot_height(),
                     shown_to = static_cast<std::int64_t>(scroll_->value() + scroll_->pageStep()) *
                                kSlot / slot_height();
  // Offsets from midnight are compared with the visible span of the day, so an item partly in view
  // counts as in sight.
  for (const vb::DateTime& day : calendar_.shown_days()) {
    for (const ui::CalendarEvent* e : calendar_.events_of(day)) {
      const std::int64_t from = e->StartTime.micros() - day.micros();
      const std::int64_t to = e->EndTime.micros() - day.micros();
      if (from < shown_to && to > shown_from) return;
    }
  }
  scroll_->setValue(top);
}

void CalendarWidget::wheelEvent(QWheelEvent* event) {
  // One wheel notch is an angle delta of 120 and moves three rows; turning away from the user is
  // positive and scrolls towards midnight.
  scroll_->setValue(scroll_->value() - event->angleDelta().y() / 120 * 3 * slot_height());
  event->accept();
}

// The day is an index into shown_days() and columns must be at least 1. An item crossing midnight
// is clamped to the given day, so each day it touches draws its own part. With 20-pixel rows, an
// item from 9:00 to 10:00 is 38 pixels high, leaving a gap of one pixel above and below.
QRect CalendarWidget::item_rect(const ui::CalendarEvent& e, int day, int column,
                                int columns) const {
  const std::vector<vb::DateTime> days = calendar_.shown_days();
  const std::int64_t day_start = days[day].micros();
  const std::int64_t from =
      std::clamp<std::int64_t>(e.StartTime.micros() - day_start, 0, vb::DateTime::kMicrosPerDay);
  std::int64_t to =
      std::clamp<std::int64_t>(e.EndTime.micros() - day_start, 0, vb::DateTime::kMicrosPerDay);
  // An item shorter than a slot is drawn a slot high, so that its subject fits.
  to = std::max(to, from + kSlot);
  const double w = day_width() / columns;
  const int x = hour_width() + static_cast<int>(day * day_width() + column * w);
  return QRect(x + 2, y_of(from) + 1, std::max(4, static_cast<int>(w) - 4),
               std::max(6, y_of(to) - y_of(from) - 2));
}

// Finds the day, the slot start and the item under a point. Callers take a day below zero as a
// point outside the grid, over the hours or the header.
CalendarWidget::Hit CalendarWidget::hit(QPoint pos) const {
  Hit h;
  const std::vector<vb::DateTime> days = calendar_.shown_days();
  if (pos.x() < hour_width() || pos.y() < body_top()) return h;
  // A point right of the last column, such as over the space beside the scroll bar, counts as the
  // last day.
  h.day = std::min(static_cast<int>((pos.x() - hour_width()) / day_width()),
                   static_cast<int>(days.size()) - 1);
  const int body_y = pos.y() - body_top() + scroll_->value();
  const int slot = std::clamp(body_y / slot_height(), 0, kSlots - 1);
  // The time is rounded down to its slot: 370 pixels into the body with 20-pixel rows is slot 18,
  // 9:00.
  h.at = vb::DateTime::from_micros(days[h.day].micros() + slot * kSlot);
  const std::vector<Placed> placed = place(calendar_.events_of(days[h.day]));
  // Searched backwards because paintEvent() draws forwards: where rectangles overlap, the one
  // drawn last is on top.
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    const QRect r = item_rect(*it->event, h.day, it->column, it->columns);
    if (!r.contains(pos)) continue;
    h.item = it->event->Id;
    // An edge is a handle only where the item really starts or ends in this day, not where
    // item_rect() cut it at midnight. The top is tested first, so it wins on an item too low for
    // both zones.
    if (pos.y() - r.top() < kEdge && it->event->StartTime.micros() >= days[h.day].micros())
      h.zone = Hit::Zone::Top;
    else if (r.bottom() - pos.y() < kEdge &&
             it->event->EndTime.micros() <= days[h.day].micros() + vb::DateTime::kMicrosPerDay)
      h.zone = Hit::Zone::Bottom;
    break;
  }
  return h;
}

void CalendarWidget::begin_drag(QPoint pos) {
  drag_ = Drag{};
  drag_.from = pos;
  drag_.now = pos;
  // The hit is kept from the press, so the item and zone being dragged do not change as the
  // pointer moves.
  drag_.start = hit(pos);
}

void CalendarWidget::end_drag() {
  drag_ = Drag{};
  unsetCursor();
  update();
}

// The new start for a moved item, or the start of the slot under the pointer for a resize. Empty
// when the press or the pointer is outside the grid, or the moved item no longer exists.
std::optional<vb::DateTime> CalendarWidget::drag_target() const {
  const Hit to = hit(drag_.now);
  if (to.day < 0 || drag_.start.day < 0) return std::nullopt;
  if (drag_.start.zone != Hit::Zone::Body) return to.at;
  const ui::CalendarEvent* e = calendar_.FindEvent(drag_.start.item);
  if (e == nullptr) return std::nullopt;
  // The item keeps where the pointer held it: it moves by whole slots.
  const std::int64_t delta = to.at.micros() - drag_.start.at.micros();
  // An item at 9:10 held in the 9:30 slot and dropped on the 11:00 slot moves by 1:30, to 10:40;
  // its odd ten minutes survive.
  return vb::DateTime::from_micros(e->StartTime.micros() + delta);
}

void CalendarWidget::mouseMoveEvent(QMouseEvent* event) {
  // Without the left button, or after a press on an empty slot, there is nothing to drag and only
  // the cursor follows the zones.
  if (!(event->buttons() & Qt::LeftButton) || drag_.start.item == 0) {
    const Hit h = hit(event->position().toPoint());
    setCursor(h.item != 0 && h.zone != Hit::Zone::Body ? Qt::SizeVerCursor : Qt::ArrowCursor);
    return;
  }
  drag_.now = event->position().toPoint();
  // Six pixels of travel separate a drag from a slightly shaky click.
  if (!drag_.active && (drag_.now - drag_.from).manhattanLength() >= 6) {
    // Set before the model is asked, so permission is requested once per drag even when it is
    // refused.
    drag_.active = true;
    const bool copy = event->modifiers() & Qt::ControlModifier;
    // The zone decides first: Ctrl means a copy only when the item is held by its body.
    const int op = drag_.start.zone == Hit::Zone::Top      ? ui::calOpResizeBegin
                   : drag_.start.zone == Hit::Zone::Bottom ? ui::calOpResizeEnd
                   : copy                                  ? ui::calOpDragCopy
                                                           : ui::calOpDragMove;
    bool allowed = false;
    if (binding_.isNull() ||
        !binding_->run([&] { allowed = calendar_.user_may(op, drag_.start.item); }))
      return;
    drag_.allowed = allowed;
  }
  if (drag_.allowed) update();
}

void CalendarWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  // With no attached binding only the background is painted, and the model is not read.
  if (binding_.isNull() || !binding_->attached()) return;
  const std::vector<vb::DateTime> days = calendar_.shown_days();
  const int hw = hour_width();
  const double dw = day_width();
  const int slot = slot_height();
  const QColor line = palette().mid().color();
  const QColor light = palette().midlight().color();
  const QColor off_hours = palette().alternateBase().color();
  const int right = hw + static_cast<int>(dw * days.size());

  // The grid, scrolled under the header.
  p.save();
  // Rows and items may reach above the body once scrolled; the clip keeps them out of the header
  // and the scroll bar.
  p.setClipRect(QRect(0, body_top(), width() - scroll_->width(), height() - body_top()));
  for (int s = 0; s < kSlots; ++s) {
    const int y = y_of(s * kSlot);
    const int hour = s / 2;
    // The end hour itself is outside the working day: with hours 8 to 18, the 17:30 row is plain
    // and the 18:00 row shaded.
    if (hour < calendar_.DayStartHour() || hour >= calendar_.DayEndHour())
      p.fillRect(QRect(hw, y, right - hw, slot), off_hours);
    p.setPen(s % 2 == 0 ? line : light);
    p.drawLine(hw, y, right, y);
    if (s % 2 == 0) {
      p.setPen(palette().text().color());
      p.drawText(QRect(2, y, hw - 6, slot), Qt::AlignRight | Qt::AlignTop, two(hour) + ":00");
    }
  }
  // The chosen time (where a paste lands).
  for (std::size_t d = 0; d < days.size(); ++d) {
    // Only the day holding the chosen time gives an offset within one day; the fill then starts at
    // its slot, so 9:47 tints the 9:30 row.
    const std::int64_t offset = chosen_.micros() - days[d].micros();
    if (offset < 0 || offset >= vb::DateTime::kMicrosPerDay) continue;
    const int x = hw + static_cast<int>(d * dw);
    QColor tint = palette().highlight().color();
    tint.setAlpha(60);
    p.fillRect(QRect(x + 1, y_of(offset - offset % kSlot) + 1, static_cast<int>(dw) - 1, slot - 1),
               tint);
  }
  p.setPen(line);
  // One line more than there are days closes the last column.
  for (std::size_t d = 0; d <= days.size(); ++d) {
    const int x = hw + static_cast<int>(d * dw);
    p.drawLine(x, body_top(), x, height());
  }
  // The items.
  QFont bold = font();
  bold.setBold(true);
  for (std::size_t d = 0; d < days.size(); ++d) {
    for (const Placed& pl : place(calendar_.events_of(days[d]))) {
      const ui::CalendarEvent& e = *pl.event;
      const QRect r = item_rect(e, static_cast<int>(d), pl.column, pl.columns);
      const QColor fill = to_q_color(ui::calendar_label_color(e.Label));
      p.fillRect(r, fill);
      const bool selected = e.Id == calendar_.SelectedEvent();
      p.setPen(QPen(selected ? palette().highlight().color() : fill.darker(160), selected ? 2 : 1));
      // drawRect() with a one-pixel pen covers one pixel more to the right and below, so the
      // rectangle is shrunk to keep the border on the fill.
      p.drawRect(r.adjusted(0, 0, -1, -1));
      p.setPen(Qt::black);
      QString head = two(e.StartTime.hour()) + ":" + two(e.StartTime.minute()) + " ";
      if (e.PrivateFlag) head += "🔒 ";
      if (e.ReminderFlag) head += "⏰ ";
      const QRect text = r.adjusted(3, 1, -3, -1);
      const QString subject = head + to_q(e.Subject);
      p.setFont(bold);
      const QFontMetrics bold_metrics(bold);
      if (text.height() < 2 * bold_metrics.height()) {
        // One line: the subject cut with an ellipsis.
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   bold_metrics.elidedText(subject, Qt::ElideRight, text.width()));
        p.setFont(font());
        continue;
      }
      p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subject);
      // The height the wrapped subject really takes; location and body go below it, and only if
      // more than one plain line is left.
      const int used = bold_metrics.boundingRect(text, Qt::TextWordWrap, subject).height();
      p.setFont(font());
      if (text.height() > used + fontMetrics().height()) {
        QString rest = to_q(e.Location);
        if (!e.Body.empty()) rest += (rest.isEmpty() ? "" : "\n") + to_q_lines(e.Body);
        p.drawText(text.adjusted(0, used, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   rest);
      }
    }
  }
  // Where a drag would put the item.
  if (drag_.active && drag_.allowed) {
    if (const std::optional<vb::DateTime> to = drag_target()) {
      if (const ui::CalendarEvent* e = calendar_.FindEvent(drag_.start.item)) {
        // A copy takes the trial times, so the model stays unchanged until the release.
        ui::CalendarEvent ghost = *e;
        const std::int64_t length = e->EndTime.micros() - e->StartTime.micros();
        if (drag_.start.zone == Hit::Zone::Body) {
          ghost.StartTime = *to;
          ghost.EndTime = vb::DateTime::from_micros(to->micros() + length);
        } else if (drag_.start.zone == Hit::Zone::Top) {
          ghost.StartTime = *to;
        } else {
          // The target is the start of the slot under the pointer, while the end should include
          // that slot: a pointer in the 10:30 row ends the item at 11:00. on_release() adds the
          // same slot.
          ghost.EndTime = vb::DateTime::from_micros(to->micros() + kSlot);
        }
        for (std::size_t d = 0; d < days.size(); ++d) {
          const std::int64_t ds = days[d].micros();
          // A ghost crossing midnight is outlined in each shown day it touches; days it only
          // borders on are skipped.
          if (ghost.StartTime.micros() >= ds + vb::DateTime::kMicrosPerDay ||
              ghost.EndTime.micros() <= ds)
            continue;
          p.setPen(QPen(palette().highlight().color(), 2, Qt::DashLine));
          p.drawRect(item_rect(ghost, static_cast<int>(d), 0, 1));
        }
      }
    }
  }
  // Drops the body's clip, which would otherwise hide the header drawn next.
  p.restore();

  // The header of the days.
  const QRect header(0, 0, width(), header_height());
  p.fillRect(header, palette().button());
  p.setPen(line);
  p.drawLine(0, header.bottom(), width(), header.bottom());
  p.setFont(bold);
  for (std::size_t d = 0; d < days.size(); ++d) {
    const int x = hw + static_cast<int>(d * dw);
    p.setPen(line);
    p.drawLine(x, 0, x, header.bottom());
    p.setPen(palette().buttonText().color());
    p.drawText(QRect(x, 0, static_cast<int>(dw), header.height()), Qt::AlignCenter,
               day_caption(days[d]));
  }
}

// --- Binding ---------------------------------------------------------------------------------

ui::CalendarControl& CalendarBinding::calendar() const {
  return static_cast<ui::CalendarControl&>(control());
}

void CalendarBinding::create() {
  widget_ = new CalendarWidget(*this, calendar());
  widget_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  set_widget(widget_);
  watch(widget_);
}

void CalendarBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Value:
      // The chosen time follows the calendar to another week, and stays within the one shown.
      if (widget_ && !shows(calendar(), widget_->chosen_time())) {
        // The start hour as slots: 8 becomes 16 slots of 30 minutes, 8:00 on the shown day.
        widget_->choose(vb::DateTime::from_micros(calendar().ShownDay().micros() +
                                                  calendar().DayStartHour() * 2 * kSlot));
      }
      break;
    case ui::Prop::Items:
      // Items filled in before the working day would otherwise stay out of sight above it.
      if (widget_) {
        widget_->show_early_items();
        widget_->update();
      }
      break;
    case ui::Prop::Selection:
    case ui::Prop::Style:
      if (widget_) widget_->update();
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void CalendarBinding::refresh_all() {
  // Reads the rows from the model again, so a full refresh moves the view even if the user had
  // scrolled elsewhere.
  if (widget_) widget_->scroll_to_work_day();
}

bool CalendarBinding::on_press(QWidget*, QMouseEvent* event) {
  if (!widget_) return true;
  const QPoint pos = event->position().toPoint();
  const CalendarWidget::Hit h = widget_->hit(pos);
  // Done even for a press outside the grid, so that nothing of an earlier drag is left for the
  // moves that follow.
  widget_->begin_drag(pos);
  if (h.day < 0) return true;
  widget_->choose(h.at);
  // The press counts as handled whatever run() returns. On an empty slot the item passed on is 0,
  // the value that means no item throughout this code.
  return run([&] {
           calendar().user_point(h.item, h.at);
           calendar().SelectEvent(h.item);
         }) ||
         true;
}

bool CalendarBinding::on_release(QWidget*, QMouseEvent* event) {
  if (!widget_) return true;
  CalendarWidget::Drag drag = widget_->drag();
  // The last move may lie short of the release point, so the target is computed from the release
  // itself.
  drag.now = event->position().toPoint();
  widget_->drag() = drag;
  const std::optional<vb::DateTime> to = widget_->drag_target();
  // Cleared before the model is called; the local copy of the drag supplies the item and zone from
  // here on.
  widget_->end_drag();
  // A plain click ends here: it never became an active drag, and the press has already selected
  // the item.
  if (!drag.active || !drag.allowed || !to || drag.start.item == 0) return true;
  const long id = drag.start.item;
  const bool copy = event->modifiers() & Qt::ControlModifier;
  using Zone = CalendarWidget::Hit::Zone;
  (void)run([&] {
    if (drag.start.zone == Zone::Body)
      calendar().user_drag(id, *to, copy);
    else if (drag.start.zone == Zone::Top)
      calendar().user_resize(id, *to, true);
    else
      calendar().user_resize(id, vb::DateTime::from_micros(to->micros() + kSlot), false);
  });
  return true;
}

bool CalendarBinding::on_double_click(QWidget*, QMouseEvent* event) {
  if (!widget_) return true;
  const CalendarWidget::Hit h = widget_->hit(event->position().toPoint());
  // The press that led to the double click began a drag; it is dropped before the model's handler
  // runs.
  widget_->end_drag();
  if (h.day < 0) return true;
  (void)act_double_click([&] { calendar().user_double_click(h.item, h.at); });
  return true;
}

bool CalendarBinding::on_key(QKeyEvent* event) {
  ui::CalendarControl& cal = calendar();
  const long selected = cal.SelectedEvent();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  // The time a paste or a typed new item lands on; the shown day stands in while there is no
  // widget.
  const vb::DateTime at = widget_ ? widget_->chosen_time() : cal.ShownDay();
  if (event->key() == Qt::Key_Delete && selected != 0)
    return run([&] { cal.user_delete(selected); }) || true;
  if (ctrl && event->key() == Qt::Key_C && selected != 0)
    return run([&] { cal.user_copy(selected); }) || true;
  if (ctrl && event->key() == Qt::Key_X && selected != 0)
    return run([&] { cal.user_cut(selected); }) || true;
  if (ctrl && event->key() == Qt::Key_V) return run([&] { cal.user_paste(at); }) || true;
  // Control characters such as those of Enter or Esc are not printable, so they do not start a new
  // item and go on to the base class.
  const bool typing = !ctrl && !event->text().isEmpty() && event->text().at(0).isPrint();
  if (event->key() == Qt::Key_F2 && selected != 0) {
    bool allowed = false;
    // Permission comes before the dialog, so a refused edit never opens one; the key is still
    // consumed.
    if (!run([&] { allowed = cal.user_may(ui::calOpEditSubjectByF2, selected); }) || !allowed)
      return true;
    // Looked up after the permission call rather than before it, since the handler may have
    // changed the items; a missing one gives an empty text.
    const ui::CalendarEvent* e = cal.FindEvent(selected);
    bool ok = false;
    const QString text = QInputDialog::getText(widget_, "Assunto", "Assunto:", QLineEdit::Normal,
                                               e ? to_q(e->Subject) : QString(), &ok);
    if (ok) (void)run([&] { cal.user_edit_subject(selected, from_q(text)); });
    return true;
  }
  // Typing creates an item only when none is selected. The model is first pointed at the chosen
  // time, then asked for permission, and the typed character becomes the first of the subject.
  if (typing && selected == 0) {
    bool allowed = false;
    if (!run([&] {
          cal.user_point(0, at);
          allowed = cal.user_may(ui::calOpCreateByTyping, 0);
        }) ||
        !allowed)
      return true;
    bool ok = false;
    const QString text = QInputDialog::getText(widget_, "Novo item", "Assunto:", QLineEdit::Normal,
                                               event->text(), &ok);
    // Cancelling the dialog leaves ok false, and nothing is created.
    if (ok) (void)run([&] { cal.user_type_new(at, from_q(text)); });
    return true;
  }
  return ControlBinding::on_key(event);
}

}  // namespace ui_qt
