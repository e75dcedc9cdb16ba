/*
 * Keeps Value between Min and Max through each setter and signals Prop::Value, which SetValue does
 * only when the held value differs.
 */
#include "platform/ui/progress_bar.h"

#include <algorithm>

namespace ui {

ProgressBar::ProgressBar(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::ProgressBar) {}

void ProgressBar::SetMin(double min) {
  min_ = min;
  // std::clamp needs min_ <= max_, so a crossed limit drags the other along: SetMin(150) on 0 to
  // 100 makes all three 150.
  if (max_ < min_) max_ = min_;
  value_ = std::clamp(value_, min_, max_);
  changed(Prop::Value);
}

void ProgressBar::SetMax(double max) {
  max_ = max;
  if (min_ > max_) min_ = max_;
  value_ = std::clamp(value_, min_, max_);
  changed(Prop::Value);
}

void ProgressBar::SetValue(double value) {
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  changed(Prop::Value);
}

}  // namespace ui
