// The main window's progress bar over the records an export writes: set to a count, moved on
// record by record, its value held between 0 and the count as the bar holds it. It shows through
// Marn_Generic::ShowWorkProgress, so nothing moves in silent mode or without a main window.
#pragma once

#include <algorithm>

#include "core/data/marn_generic_work.h"

namespace exports {

class ExportProgress {
 public:
  // Back at 0 (and over `max` records when one is given).
  void reset(double max = 0) {
    if (max > 0) max_ = max;
    value_ = 0;
    show();
  }
  void set_max(double max) {
    max_ = max;
    value_ = std::min(value_, max_);
    show();
  }
  void set(double value) {
    value_ = std::clamp(value, 0.0, max_);
    show();
  }
  void next() { set(value_ + 1); }
  double value() const { return value_; }

 private:
  void show() const { Marn_Generic::ShowWorkProgress(value_, max_); }

  double value_ = 0;
  double max_ = 100;
};

}  // namespace exports
