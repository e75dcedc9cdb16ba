// Timer: raises Tick (the forms' Timer event) every Interval milliseconds while it is enabled,
// its interval is above 0 and its form is loaded. The Host keeps the clock: it is told whenever
// that running state changes and calls user_tick() when the interval has passed (the test Host when
// the test says).
#pragma once

#include "platform/ui/control.h"

namespace ui {

class Timer : public Control {
 public:
  Timer(Form* form, std::string name, int interval = 0, bool enabled = true);
  ~Timer() override;

  int Interval() const { return interval_; }
  void SetInterval(int interval);
  // Enabled is the control's own; running() adds the interval and the form's state.
  bool running() const;

  // The forms' Timer event (a member cannot bear its class's name).
  std::function<void()> Tick;

  // The interval has passed: Tick, unless the timer stopped meanwhile.
  void user_tick();
  bool focusable() const override { return false; }
  // The running state may have changed (form loaded or unloaded): tell the Host.
  void notify_running();

 protected:
  void property_changed(Prop what) override;

 private:
  int interval_;
  bool was_running_ = false;
};

}  // namespace ui
