/*
 * Keeps one date and one tick, and passes changes to either from code and from the user through
 * set(), which alone raises Change. Unticking leaves the date in place, so ticking again brings it
 * back. The user's actions add the checks and the focus move before they reach it.
 */
#include "platform/ui/date_picker.h"

#include "platform/ui/dispatch.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"

namespace ui {

// A new picker holds today's date, so one left empty shows a sensible day, not the calendar's
// day zero.
DatePicker::DatePicker(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::DatePicker), date_(vb::Date()) {}

std::optional<vb::DateTime> DatePicker::Value() const {
  if (check_box_ && !checked_) return std::nullopt;
  return date_;
}

void DatePicker::SetValue(std::optional<vb::DateTime> value) {
  if (!value) {
    if (!check_box_) throw vb::RuntimeError(380, "Invalid property value");
    set(date_, false);
    return;
  }
  set(*value, true);
}

// The tick counts as a difference only with a check box. Both members are stored before the
// notice, so a Change handler reading Value() gets the new one.
void DatePicker::set(vb::DateTime date, bool checked) {
  const bool differs = date != date_ || (check_box_ && checked != checked_);
  date_ = date;
  checked_ = checked;
  if (!differs) return;
  changed(Prop::Value);
  raise(Change);
}

// Ticks the picker when the box goes, so Checked() agrees with Value(), which then gives the date.
// No Change is raised.
void DatePicker::SetCheckBox(bool has_check_box) {
  check_box_ = has_check_box;
  if (!check_box_) checked_ = true;
  changed(Prop::Style);
}

void DatePicker::SetChecked(bool checked) {
  if (!check_box_) return;
  set(date_, checked);
}

void DatePicker::SetFormat(int format) {
  format_ = format;
  changed(Prop::Style);
}

void DatePicker::SetCustomFormat(std::string format) {
  custom_format_ = std::move(format);
  changed(Prop::Style);
}

void DatePicker::SetMinDate(std::optional<vb::DateTime> date) {
  min_date_ = date;
  changed(Prop::Style);
}

void DatePicker::SetMaxDate(std::optional<vb::DateTime> date) {
  max_date_ = date;
  changed(Prop::Style);
}

void DatePicker::user_pick(vb::DateTime date) {
  require_usable("pick a date in");
  // Both limits are themselves allowed, and an unset one does not restrict.
  if ((min_date_ && date < *min_date_) || (max_date_ && date > *max_date_)) {
    throw UserActionError(Name() + ": the date is outside the allowed range");
  }
  run_event([&] {
    if (!take_user_focus()) return;
    set(date, true);
    // Follows even when the same date is picked again and set() raised no Change.
    raise(CloseUp);
  });
}

void DatePicker::user_clear() {
  require_usable("clear");
  if (!check_box_) throw UserActionError(Name() + " has no check box");
  run_event([&] {
    if (!take_user_focus()) return;
    set(date_, false);
  });
}

}  // namespace ui
