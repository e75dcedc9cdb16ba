// DateRange: a period filter of a start and an end date; an empty start date means no period.
// Change follows every change of either date.
#pragma once

#include <optional>

#include "platform/ui/control.h"
#include "platform/vb/datetime.h"

namespace ui {

class DateRange : public Control {
 public:
  DateRange(Form* form, std::string name);

  std::optional<vb::DateTime> StartDate() const { return start_; }
  void SetStartDate(std::optional<vb::DateTime> date);
  std::optional<vb::DateTime> EndDate() const { return end_; }
  void SetEndDate(std::optional<vb::DateTime> date);
  // A period is chosen when the start date is set.
  bool has_period() const { return start_.has_value(); }

  std::function<void()> Change;

  // The user picks a period (focus, then Change once); an end before the start is refused.
  void user_pick(std::optional<vb::DateTime> start, std::optional<vb::DateTime> end);

 private:
  std::optional<vb::DateTime> start_;
  std::optional<vb::DateTime> end_;
};

}  // namespace ui
