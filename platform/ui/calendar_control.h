// CalendarControl: a week (or day) of timed items drawn on a time grid, each item a box from its
// start to its end, coloured by its label. The program fills it from code; the user opens an
// item or an empty time with a double click, moves an item by dragging it (copies it when the
// drag holds Ctrl), resizes it at either end, copies or cuts and pastes it, and deletes it.
// Before each of these the calendar asks IsEditOperationDisabled with the operation's code, so
// the form can refuse it; after it the calendar raises EventChanged, EventAdded or
// EventDeleted. Adding and deleting from code raise them too, at once, inside the call.
// The calendar prints itself: the days shown laid out as pages under a header and a footer.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/reports/page.h"
#include "platform/ui/control.h"
#include "platform/vb/datetime.h"

namespace ui {

// The edit operations the calendar asks about before it starts them.
constexpr int calOpDragMove = 1;
constexpr int calOpDragCopy = 2;
constexpr int calOpResizeBegin = 3;
constexpr int calOpResizeEnd = 4;
constexpr int calOpEditSubjectByF2 = 5;
constexpr int calOpEditSubjectByMouseClick = 6;
constexpr int calOpEditSubjectAfterResize = 7;
constexpr int calOpEditSubjectByTab = 8;
constexpr int calOpCut = 9;
constexpr int calOpCopy = 10;
constexpr int calOpPaste = 11;
constexpr int calOpDelete = 12;
constexpr int calOpDeleteSelected = 13;
constexpr int calOpCreateByTyping = 14;

constexpr int calViewDay = 0;
constexpr int calViewWeek = 1;

struct CalendarEvent {
  long Id = 0;  // given by the calendar when the item is added; 0 before
  std::string Subject, Location, Body;
  vb::DateTime StartTime, EndTime;
  bool PrivateFlag = false;
  bool ReminderFlag = false;
  int Label = 0;  // 0: no colour; 1, 2, 3 ... each in a colour of its own
  // Named values the program keeps on the item.
  std::map<std::string, std::string> CustomProperties;

  // The named value; empty when the item has none.
  std::string CustomProperty(const std::string& name) const;
  bool HasCustomProperty(const std::string& name) const { return CustomProperties.count(name) > 0; }
  void SetCustomProperty(const std::string& name, std::string value) {
    CustomProperties[name] = std::move(value);
  }
};

// What lies under the pointer at the user's last action.
struct CalendarHit {
  long item = 0;  // 0: no item
  vb::DateTime at;
  bool on_time = false;  // the pointer was over the time grid
};

struct CalendarPrintOptions {
  bool landscape = true;
  std::string header;
  double header_size = 14;
  bool header_bold = true;
  std::string footer_left, footer_center, footer_right;
};

// The colour in which a label is drawn; labels beyond the palette take its colours again.
Color calendar_label_color(int label);

class CalendarControl : public Control {
 public:
  CalendarControl(Form* form, std::string name);

  // Adds the item, giving it an identifier when it has none, and raises EventAdded; returns
  // the identifier.
  long AddEvent(CalendarEvent event);
  // Removes the item and raises EventDeleted; false when no item has the identifier.
  bool DeleteEvent(long id);
  // Removes every item without notifications.
  void RemoveAllEvents();
  const CalendarEvent* FindEvent(long id) const;
  // Changes an item in place without notifications (the program's own change).
  bool ChangeEvent(const CalendarEvent& event);
  const std::vector<CalendarEvent>& Events() const { return events_; }
  // Redraws after a fill.
  void Populate() { changed(Prop::Items); }

  int ViewType() const { return view_type_; }
  void SetViewType(int view);
  // Shows the day (in a week view, its week from Monday to Sunday).
  void ShowDay(vb::DateTime day);
  vb::DateTime ShownDay() const { return shown_day_; }
  // The days in view, midnight of each.
  std::vector<vb::DateTime> shown_days() const;
  // The working day, drawn in a lighter colour and printed; hours from midnight.
  int DayStartHour() const { return day_start_hour_; }
  int DayEndHour() const { return day_end_hour_; }
  void SetWorkDay(int start_hour, int end_hour);
  // The items of the days in view that start before the day ends and end after it starts.
  std::vector<const CalendarEvent*> events_of(vb::DateTime day) const;

  long SelectedEvent() const { return selected_; }
  void SelectEvent(long id);
  const CalendarHit& HitTest() const { return hit_; }

  // Pages of the days in view, their items in their time slots.
  reports::RenderedReport print_pages(const CalendarPrintOptions& options) const;

  std::function<void()> DblClick;
  std::function<void(int operation, bool& disabled)> IsEditOperationDisabled;
  std::function<void(CalendarEvent& event)> EventChanged;
  std::function<void(CalendarEvent& event)> EventAdded;
  std::function<void(CalendarEvent& event)> EventDeleted;
  // The selected item changed (the user's click or SelectEvent).
  std::function<void()> SelectionChanged;
  // The day in view changed (the user's navigation or ShowDay).
  std::function<void()> ViewChanged;

  // The user's actions, as the renderer reports them. Each sets the hit test first.
  void user_point(long item, vb::DateTime at, bool on_time = true);
  void user_double_click(long item, vb::DateTime at, bool on_time = true);
  // Whether the form lets the operation start on the item (0: none) now.
  bool user_may(int operation, long item);
  // A drag that moves the item to start at `start`, or copies it there; false when refused.
  bool user_drag(long id, vb::DateTime start, bool copy);
  // A resize at the start (`at_start`) or the end to `to`; the item keeps at least 15 minutes.
  bool user_resize(long id, vb::DateTime to, bool at_start);
  bool user_copy(long id);
  bool user_cut(long id);
  // Pastes the copied item at `at`, keeping its length; false when nothing is copied.
  bool user_paste(vb::DateTime at);
  bool user_delete(long id);
  // Typing a subject over an item, or a new item into an empty time.
  bool user_edit_subject(long id, std::string subject);
  bool user_type_new(vb::DateTime at, std::string subject);
  // The user's navigation to another day.
  void user_show_day(vb::DateTime day);

 private:
  CalendarEvent* find(long id);
  bool disabled(int operation);

  std::vector<CalendarEvent> events_;
  long next_id_ = 1;
  long selected_ = 0;
  int view_type_ = calViewWeek;
  vb::DateTime shown_day_;
  int day_start_hour_ = 8;
  int day_end_hour_ = 18;
  CalendarHit hit_;
  std::optional<CalendarEvent> clipboard_;
};

}  // namespace ui
