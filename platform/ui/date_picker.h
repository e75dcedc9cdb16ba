// DatePicker: a date (and time) field. With CheckBox on it has an empty state: Value() is then
// null while unchecked. Change follows every change of the value, from code or the user.
#pragma once

#include <optional>

#include "platform/ui/control.h"
#include "platform/vb/datetime.h"

namespace ui {

constexpr int dtpLongDate = 0;
constexpr int dtpShortDate = 1;
constexpr int dtpTime = 2;
constexpr int dtpCustom = 3;

class DatePicker : public Control {
 public:
  DatePicker(Form* form, std::string name);

  // Null while the check box is unticked.
  std::optional<vb::DateTime> Value() const;
  // The date kept, shown even while unticked.
  vb::DateTime Date() const { return date_; }
  // Setting a date ticks the check box; null unticks it (a picker without check box keeps its
  // date and raises run-time error 380).
  void SetValue(std::optional<vb::DateTime> value);
  bool CheckBox() const { return check_box_; }
  void SetCheckBox(bool has_check_box);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  int Format() const { return format_; }
  void SetFormat(int format);
  const std::string& CustomFormat() const { return custom_format_; }
  void SetCustomFormat(std::string format);
  std::optional<vb::DateTime> MinDate() const { return min_date_; }
  void SetMinDate(std::optional<vb::DateTime> date);
  std::optional<vb::DateTime> MaxDate() const { return max_date_; }
  void SetMaxDate(std::optional<vb::DateTime> date);

  std::function<void()> Change;
  std::function<void()> CloseUp;

  // The user picks a date (focus, Change, CloseUp); outside MinDate..MaxDate is refused.
  void user_pick(vb::DateTime date);
  // The user unticks the check box (Change).
  void user_clear();

 private:
  void set(vb::DateTime date, bool checked);

  vb::DateTime date_;
  bool check_box_ = false;
  bool checked_ = true;
  int format_ = dtpShortDate;
  std::string custom_format_;
  std::optional<vb::DateTime> min_date_;
  std::optional<vb::DateTime> max_date_;
};

}  // namespace ui
