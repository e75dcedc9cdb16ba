/*
 * Keeps two optional dates, each of which may be empty, and raises Change once the new value is
 * stored. Setting both from code can raise it twice; a user's pick stores both first and raises it
 * once.
 */
#include "platform/ui/date_range.h"

#include "platform/ui/dispatch.h"

namespace ui {

DateRange::DateRange(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::DateRange) {}

void DateRange::SetStartDate(std::optional<vb::DateTime> date) {
  if (date == start_) return;
  start_ = date;
  changed(Prop::Value);
  raise(Change);
}

void DateRange::SetEndDate(std::optional<vb::DateTime> date) {
  if (date == end_) return;
  end_ = date;
  changed(Prop::Value);
  raise(Change);
}

void DateRange::user_pick(std::optional<vb::DateTime> start, std::optional<vb::DateTime> end) {
  require_usable("pick a period in");
  if (start && end && *end < *start)
    throw UserActionError(Name() + ": the end is before the start");
  run_event([&] {
    if (!take_user_focus()) return;
    // Tested after the focus move, so picking the same period still moves the focus.
    if (start == start_ && end == end_) return;
    start_ = start;
    end_ = end;
    changed(Prop::Value);
    raise(Change);
  });
}

}  // namespace ui
