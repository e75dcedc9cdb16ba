// NumericEdit: a field holding a number (Value) shown in a display format with a number of
// decimals; it may be read-only and may refuse negative numbers. Change follows every change of
// Value. The user's entry is rounded to Decimals places.
#pragma once

#include "platform/ui/control.h"

namespace ui {

class NumericEdit : public Control {
 public:
  NumericEdit(Form* form, std::string name, int decimals = 2);

  double Value() const { return value_; }
  void SetValue(double value);
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals);
  // The display format ("#,##0.00"); empty: the number with Decimals places.
  const std::string& Format() const { return format_; }
  void SetFormat(std::string format);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  bool AllowNegative() const { return allow_negative_; }
  void SetAllowNegative(bool allow);

  std::function<void()> Change;

  // The user enters a number: focus, then Value (rounded to Decimals) and Change. A read-only
  // field, or a negative number where none is allowed, is refused (UserActionError).
  void user_enter(double value);

 private:
  double value_ = 0;
  int decimals_;
  std::string format_;
  bool read_only_ = false;
  bool allow_negative_ = true;
};

}  // namespace ui
