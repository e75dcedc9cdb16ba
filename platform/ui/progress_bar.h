// ProgressBar: Value between Min and Max (a value outside is held at the nearer end).
#pragma once

#include "platform/ui/control.h"

namespace ui {

class ProgressBar : public Control {
 public:
  ProgressBar(Form* form, std::string name);

  double Min() const { return min_; }
  void SetMin(double min);
  double Max() const { return max_; }
  void SetMax(double max);
  double Value() const { return value_; }
  void SetValue(double value);

  bool focusable() const override { return false; }

 private:
  double min_ = 0;
  double max_ = 100;
  double value_ = 0;
};

}  // namespace ui
