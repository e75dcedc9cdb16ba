/*
 * Keeps a list of timed items and applies to it both the program's calls and the user's edits. A
 * user edit first sets the hit test, then asks the form through IsEditOperationDisabled, and only
 * then touches the items; additions and deletions go through AddEvent and DeleteEvent, whoever
 * asks. The stored state changes before the handlers run, and they get copies, since they may call
 * back into the calendar. Pointers from find, FindEvent and events_of lead into the vector and
 * hold only until items are added or removed. print_pages lays out the days in view from the same
 * list.
 */
#include "platform/ui/calendar_control.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

constexpr std::int64_t kMinute = 60 * vb::DateTime::kMicrosPerSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kShortest = 15 * kMinute;

vb::DateTime shifted(vb::DateTime t, std::int64_t micros) {
  return vb::DateTime::from_micros(t.micros() + micros);
}

}  // namespace

std::string CalendarEvent::CustomProperty(const std::string& name) const {
  const auto at = CustomProperties.find(name);
  return at == CustomProperties.end() ? std::string() : at->second;
}

// Labels from 1 take the ten colours in turn, so label 11 gives (11 - 1) % 10 = 0, the first
// colour again. Zero and negative labels are light grey.
Color calendar_label_color(int label) {
  static constexpr Color kPalette[] = {
      RGB(144, 190, 255), RGB(255, 178, 122), RGB(160, 220, 140), RGB(255, 150, 170),
      RGB(200, 170, 255), RGB(255, 230, 120), RGB(120, 220, 220), RGB(230, 180, 140),
      RGB(190, 200, 120), RGB(255, 190, 230),
  };
  if (label <= 0) return RGB(230, 230, 230);
  return kPalette[(label - 1) % std::size(kPalette)];
}

CalendarControl::CalendarControl(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::Calendar),
      shown_day_(vb::DateTime::from_parts(2000, 1, 3)) {}

CalendarEvent* CalendarControl::find(long id) {
  for (CalendarEvent& e : events_)
    if (e.Id == id) return &e;
  return nullptr;
}

const CalendarEvent* CalendarControl::FindEvent(long id) const {
  return const_cast<CalendarControl*>(this)->find(id);
}

// An item keeps its own identifier when that is neither 0 nor taken; otherwise it gets next_id_.
long CalendarControl::AddEvent(CalendarEvent event) {
  if (event.Id == 0 || find(event.Id) != nullptr) event.Id = next_id_;
  // Keeps next_id_ above every stored identifier: after an item that brings its own 10, the next
  // free one is 11.
  next_id_ = std::max(next_id_, event.Id + 1);
  events_.push_back(std::move(event));
  const long id = events_.back().Id;
  changed(Prop::Items);
  // A copy: the handler may add or delete items, which moves the stored ones.
  CalendarEvent raised = events_.back();
  if (EventAdded) EventAdded(raised);
  return id;
}

bool CalendarControl::DeleteEvent(long id) {
  // Searched here rather than with find because erase needs the iterator.
  const auto at = std::find_if(events_.begin(), events_.end(),
                               [id](const CalendarEvent& e) { return e.Id == id; });
  if (at == events_.end()) return false;
  // Moved out before the erase, so that EventDeleted can still show the item.
  CalendarEvent gone = std::move(*at);
  events_.erase(at);
  const bool was_selected = selected_ == id;
  // Cleared before any handler runs, so none sees a selection that points to a removed item.
  if (was_selected) selected_ = 0;
  changed(Prop::Items);
  if (was_selected && SelectionChanged) SelectionChanged();
  if (EventDeleted) EventDeleted(gone);
  return true;
}

// EventDeleted is not raised for the items, but SelectionChanged is when one was selected.
// next_id_ is not reset, so old identifiers are not given out again.
void CalendarControl::RemoveAllEvents() {
  events_.clear();
  const bool was_selected = selected_ != 0;
  selected_ = 0;
  changed(Prop::Items);
  if (was_selected && SelectionChanged) SelectionChanged();
}

bool CalendarControl::ChangeEvent(const CalendarEvent& event) {
  // The item is matched by its identifier, which therefore stays the same, and a selection of it
  // stays valid.
  CalendarEvent* e = find(event.Id);
  if (e == nullptr) return false;
  *e = event;
  changed(Prop::Items);
  return true;
}

void CalendarControl::SetViewType(int view) {
  // Any value other than calViewDay means the week.
  view_type_ = view == calViewDay ? calViewDay : calViewWeek;
  changed(Prop::Style);
}

void CalendarControl::ShowDay(vb::DateTime day) {
  // Cut to midnight, because shown_days hands this value out as it is in the day view.
  shown_day_ = day.date_part();
  changed(Prop::Value);
  if (ViewChanged) ViewChanged();
}

void CalendarControl::user_show_day(vb::DateTime day) { ShowDay(day); }

std::vector<vb::DateTime> CalendarControl::shown_days() const {
  if (view_type_ == calViewDay) return {shown_day_};
  // The week from Monday: weekday() counts 1 for Sunday.
  const int back = (shown_day_.weekday() + 5) % 7;
  std::vector<vb::DateTime> days;
  const std::int64_t monday = shown_day_.day_number() - back;
  for (int i = 0; i < 7; ++i) days.push_back(vb::DateTime::from_day_number(monday + i));
  return days;
}

// Out-of-range hours are clamped, and the end stays at least an hour after the start: 20 and 10
// become 20 to 21. Printing relies on that order.
void CalendarControl::SetWorkDay(int start_hour, int end_hour) {
  day_start_hour_ = std::clamp(start_hour, 0, 23);
  day_end_hour_ = std::clamp(end_hour, day_start_hour_ + 1, 24);
  changed(Prop::Style);
}

// The day runs from its midnight up to, but not including, the next: an item from 22:00 to 00:00
// belongs to the first day only. The pointers lead into events_.
std::vector<const CalendarEvent*> CalendarControl::events_of(vb::DateTime day) const {
  const vb::DateTime from = day.date_part();
  const vb::DateTime to = vb::DateTime::from_day_number(from.day_number() + 1);
  std::vector<const CalendarEvent*> list;
  for (const CalendarEvent& e : events_) {
    // An end before the start counts as the start, which makes the item an instant.
    const vb::DateTime end = e.EndTime.micros() > e.StartTime.micros() ? e.EndTime : e.StartTime;
    const bool instant = end.micros() == e.StartTime.micros();
    // An instant at midnight would fail the test end > from, so it is tested by its start and
    // falls in the day that begins there.
    if (e.StartTime.micros() < to.micros() &&
        (end.micros() > from.micros() || (instant && e.StartTime.micros() >= from.micros())))
      list.push_back(&e);
  }
  // Stable, so items with the same start keep the order in which they are stored.
  std::stable_sort(list.begin(), list.end(), [](const CalendarEvent* a, const CalendarEvent* b) {
    return a->StartTime.micros() < b->StartTime.micros();
  });
  return list;
}

void CalendarControl::SelectEvent(long id) {
  const long was = selected_;
  // An unknown identifier clears the selection; 0 is never a stored one, as AddEvent replaces it.
  selected_ = find(id) != nullptr ? id : 0;
  changed(Prop::Selection);
  if (was != selected_ && SelectionChanged) SelectionChanged();
}

bool CalendarControl::disabled(int operation) {
  // Without a handler, or when the handler leaves the flag alone, the operation is allowed.
  bool refused = false;
  if (IsEditOperationDisabled) IsEditOperationDisabled(operation, refused);
  return refused;
}

void CalendarControl::user_point(long item, vb::DateTime at, bool on_time) {
  hit_.item = find(item) != nullptr ? item : 0;
  hit_.at = at;
  hit_.on_time = on_time;
}

void CalendarControl::user_double_click(long item, vb::DateTime at, bool on_time) {
  // Set before the handlers of SelectionChanged and DblClick run, so they can read HitTest.
  user_point(item, at, on_time);
  if (hit_.item != 0) SelectEvent(hit_.item);
  if (DblClick) DblClick();
}

// An identifier that is not found is refused without asking the form. For item 0 the time of the
// last hit is kept.
bool CalendarControl::user_may(int operation, long item) {
  if (item != 0 && find(item) == nullptr) return false;
  hit_.item = item;
  if (item != 0) {
    hit_.at = find(item)->StartTime;
    hit_.on_time = true;
  }
  return !disabled(operation);
}

bool CalendarControl::user_drag(long id, vb::DateTime start, bool copy) {
  if (!user_may(copy ? calOpDragCopy : calOpDragMove, id)) return false;
  CalendarEvent* e = find(id);
  // A negative length counts as 0, so the moved item never ends before it starts.
  const std::int64_t length =
      std::max<std::int64_t>(0, e->EndTime.micros() - e->StartTime.micros());
  if (copy) {
    // Copied before AddEvent, whose push_back may move the stored items and leave e dangling.
    CalendarEvent twin = *e;
    twin.Id = 0;
    twin.StartTime = start;
    twin.EndTime = shifted(start, length);
    const long added = AddEvent(std::move(twin));
    // Selected after EventAdded was raised; if that handler deleted the copy, the selection
    // becomes empty.
    SelectEvent(added);
    return true;
  }
  e->StartTime = start;
  e->EndTime = shifted(start, length);
  changed(Prop::Items);
  CalendarEvent raised = *e;
  if (EventChanged) EventChanged(raised);
  return true;
}

bool CalendarControl::user_resize(long id, vb::DateTime to, bool at_start) {
  if (!user_may(at_start ? calOpResizeBegin : calOpResizeEnd, id)) return false;
  CalendarEvent* e = find(id);
  // The dragged end stops 15 minutes from the other: for an item from 9:00 to 10:00, a start
  // dragged to 9:55 stops at 9:45, and an end dragged to 9:05 stops at 9:15.
  if (at_start)
    e->StartTime =
        vb::DateTime::from_micros(std::min(to.micros(), e->EndTime.micros() - kShortest));
  else
    e->EndTime =
        vb::DateTime::from_micros(std::max(to.micros(), e->StartTime.micros() + kShortest));
  changed(Prop::Items);
  CalendarEvent raised = *e;
  if (EventChanged) EventChanged(raised);
  return true;
}

bool CalendarControl::user_copy(long id) {
  // Identifier 0 is turned away here, since user_may takes it as no item and would ask the form.
  if (find(id) == nullptr || !user_may(calOpCopy, id)) return false;
  clipboard_ = *find(id);
  return true;
}

bool CalendarControl::user_cut(long id) {
  if (find(id) == nullptr || !user_may(calOpCut, id)) return false;
  // Taken before the deletion; the clipboard holds its own copy, which can be pasted more than
  // once.
  clipboard_ = *find(id);
  DeleteEvent(id);
  return true;
}

bool CalendarControl::user_paste(vb::DateTime at) {
  if (!clipboard_) return false;
  // Set before the question, so that the form can judge the target time through HitTest.
  user_point(0, at);
  if (disabled(calOpPaste)) return false;
  CalendarEvent twin = *clipboard_;
  const std::int64_t length =
      std::max<std::int64_t>(0, twin.EndTime.micros() - twin.StartTime.micros());
  twin.Id = 0;
  twin.StartTime = at;
  // The length is kept: an item from 9:00 to 10:30 pasted at 14:00 ends at 15:30.
  twin.EndTime = shifted(at, length);
  SelectEvent(AddEvent(std::move(twin)));
  return true;
}

bool CalendarControl::user_delete(long id) {
  if (find(id) == nullptr || !user_may(calOpDelete, id)) return false;
  return DeleteEvent(id);
}

bool CalendarControl::user_edit_subject(long id, std::string subject) {
  if (find(id) == nullptr || !user_may(calOpEditSubjectByF2, id)) return false;
  CalendarEvent* e = find(id);
  e->Subject = std::move(subject);
  changed(Prop::Items);
  CalendarEvent raised = *e;
  if (EventChanged) EventChanged(raised);
  return true;
}

bool CalendarControl::user_type_new(vb::DateTime at, std::string subject) {
  user_point(0, at);
  if (disabled(calOpCreateByTyping)) return false;
  CalendarEvent e;
  e.Subject = std::move(subject);
  e.StartTime = at;
  // A typed item lasts half an hour; its Id is still 0, so AddEvent numbers it.
  e.EndTime = shifted(at, 30 * kMinute);
  SelectEvent(AddEvent(std::move(e)));
  return true;
}

// --- Printing --------------------------------------------------------------------------------

namespace {

// Color holds red in its lowest byte, then green, then blue.
reports::Rgb rgb_of(Color c) {
  return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
          static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string hour_minute(vb::DateTime t) { return two(t.hour()) + ":" + two(t.minute()); }

void add_text(reports::Page& page, reports::Rect box, std::string text, reports::Font font,
              reports::Align align = reports::Align::Left) {
  reports::TextRun run;
  run.box = box;
  run.text = std::move(text);
  run.font = font;
  run.align = align;
  page.items.emplace_back(std::move(run));
}

std::string day_caption(vb::DateTime d) {
  static const char* kNames[] = {"Domingo", "Segunda", "Terça", "Quarta",
                                 "Quinta",  "Sexta",   "Sábado"};
  // weekday() counts from 1 for Sunday, so 3 January 2000 reads "Segunda 03/01".
  return std::string(kNames[d.weekday() - 1]) + " " + two(d.day()) + "/" + two(d.month());
}

}  // namespace

// Everything goes on one page: the header, a grid with an hour column and a column for each day,
// and the footer. The grid takes the height left between them, so more hours make lower rows.
reports::RenderedReport CalendarControl::print_pages(const CalendarPrintOptions& options) const {
  reports::RenderedReport out;
  out.title = options.header;
  out.setup.landscape = options.landscape;
  const reports::PageSetup& setup = out.setup;
  const double m = setup.margin;
  const double width = setup.width() - 2 * m;
  reports::Page page;
  double y = m;
  add_text(page, {m, y, width, options.header_size * 1.6}, options.header,
           {reports::FontFamily::Sans, options.header_size, options.header_bold, false},
           reports::Align::Center);
  y += options.header_size * 1.6 + 6;

  const std::vector<vb::DateTime> days = shown_days();
  // The hours printed: the working day, widened to the items of the days shown.
  int first = day_start_hour_, last = day_end_hour_;
  for (const vb::DateTime& d : days)
    for (const CalendarEvent* e : events_of(d)) {
      const bool starts_today = e->StartTime.day_number() == d.day_number();
      const bool ends_today = e->EndTime.day_number() == d.day_number();
      // An item begun on an earlier day opens the grid at hour 0.
      first = std::min(first, starts_today ? e->StartTime.hour() : 0);
      // A started hour counts whole: an end at 18:30 gives 19. An end on a later day, midnight
      // included, gives 24.
      last = std::max(last, ends_today ? e->EndTime.hour() + (e->EndTime.minute() > 0) : 24);
    }
  // The span is a divisor below, so it must be at least one hour.
  last = std::max(last, first + 1);

  const double footer_h = 14;
  const double hour_col = 34;
  const double head_h = 14;
  const double grid_top = y + head_h;
  const double grid_h = setup.height() - m - footer_h - 4 - grid_top;
  const double per_hour = grid_h / (last - first);
  const double day_w = (width - hour_col) / static_cast<double>(days.size());
  const reports::Font small{reports::FontFamily::Sans, 7, false, false};
  const reports::Font small_bold{reports::FontFamily::Sans, 7, true, false};
  const reports::Rgb grey{160, 160, 160};

  page.items.push_back(reports::Box{{m, y, width, head_h + grid_h}, 0.5, {}, false, {}});
  for (std::size_t i = 0; i < days.size(); ++i) {
    const double x = m + hour_col + day_w * static_cast<double>(i);
    add_text(page, {x, y, day_w, head_h}, day_caption(days[i]), small_bold, reports::Align::Center);
    page.items.push_back(reports::Line{x, y, x, grid_top + grid_h, 0.5, {}});
  }
  page.items.push_back(reports::Line{m, grid_top, m + width, grid_top, 0.5, {}});
  for (int h = first; h < last; ++h) {
    const double hy = grid_top + per_hour * (h - first);
    add_text(page, {m + 2, hy, hour_col - 4, std::min(per_hour, 10.0)}, two(h) + ":00", small);
    // The first hour has no line of its own, as the line under the captions already lies there.
    if (h > first) page.items.push_back(reports::Line{m, hy, m + width, hy, 0.25, grey});
  }
  const std::int64_t top_micros = first * kHour, span = (last - first) * kHour;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const std::int64_t day_start = days[i].micros();
    const double x = m + hour_col + day_w * static_cast<double>(i);
    // An item over several days gets a box in each of their columns, cut to the hours printed.
    for (const CalendarEvent* e : events_of(days[i])) {
      std::int64_t from = std::max<std::int64_t>(e->StartTime.micros() - day_start, top_micros);
      std::int64_t to = std::min<std::int64_t>(e->EndTime.micros() - day_start, top_micros + span);
      if (to < from + kShortest) to = from + kShortest;
      // With hours 8 to 18, an item from 9:00 to 10:30 starts a tenth of the way down and takes
      // 1.5 tenths of the height.
      const double top = grid_top + grid_h * static_cast<double>(from - top_micros) / span;
      // At least 9 high, the height of the subject's row, but never past the bottom of the grid.
      const double h = std::max(9.0, grid_h * static_cast<double>(to - from) / span);
      const reports::Rect box{x + 1, top, day_w - 2, std::min(h, grid_top + grid_h - top)};
      page.items.push_back(
          reports::Box{box, 0.5, {90, 90, 90}, true, rgb_of(calendar_label_color(e->Label))});
      add_text(page, {box.x + 2, box.y, box.w - 4, 9}, hour_minute(e->StartTime) + " " + e->Subject,
               small_bold);
      // The place needs a second row of 9, hence a box of at least 18.
      if (box.h >= 18 && !e->Location.empty())
        add_text(page, {box.x + 2, box.y + 9, box.w - 4, 9}, e->Location, small);
    }
  }
  const double fy = setup.height() - m - footer_h;
  page.items.push_back(reports::Line{m, fy, m + width, fy, 0.5, {}});
  const double third = width / 3;
  add_text(page, {m, fy + 2, third, footer_h - 2}, options.footer_left, small);
  add_text(page, {m + third, fy + 2, third, footer_h - 2}, options.footer_center, small,
           reports::Align::Center);
  add_text(page, {m + 2 * third, fy + 2, third, footer_h - 2}, options.footer_right, small,
           reports::Align::Right);
  out.pages.push_back(std::move(page));
  return out;
}

}  // namespace ui
