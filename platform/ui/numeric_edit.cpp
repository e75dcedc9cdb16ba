/*
 * Holds a number and raises Change when it becomes different. Entries by the user are checked and
 * rounded first, then go through SetValue, which code calls directly without rounding or sign
 * check.
 */
#include "platform/ui/numeric_edit.h"

#include <cmath>

#include "platform/ui/dispatch.h"

namespace ui {

NumericEdit::NumericEdit(Form* form, std::string name, int decimals)
    : Control(form, std::move(name), ControlKind::NumericEdit), decimals_(decimals) {}

void NumericEdit::SetValue(double value) {
  if (value == value_) return;
  value_ = value;
  changed(Prop::Value);
  raise(Change);
}

void NumericEdit::SetDecimals(int decimals) {
  decimals_ = decimals < 0 ? 0 : decimals;
  changed(Prop::Style);
}

void NumericEdit::SetFormat(std::string format) {
  format_ = std::move(format);
  changed(Prop::Style);
}

void NumericEdit::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  changed(Prop::Locked);
}

void NumericEdit::SetAllowNegative(bool allow) {
  allow_negative_ = allow;
  changed(Prop::Style);
}

void NumericEdit::user_enter(double value) {
  require_usable("enter a number in");
  if (read_only_) throw UserActionError(Name() + " is read-only");
  if (value < 0 && !allow_negative_) throw UserActionError(Name() + " takes no negative numbers");
  // With 2 decimals, 0.125 is scaled to 12.5, rounded to 13 and stored as 0.13; -0.125 becomes
  // -0.13.
  const double scale = std::pow(10.0, decimals_);
  // Halves away from zero, as a typed number is cut to the field's places.
  const double rounded = std::round(value * scale) / scale;
  // Refusals are thrown before this event starts; if the focus is not obtained, Value stays
  // unchanged.
  run_event([&] {
    if (!take_user_focus()) return;
    SetValue(rounded);
  });
}

}  // namespace ui
