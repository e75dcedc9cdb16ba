#include "platform/ui/timer.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/host.h"

namespace ui {

Timer::Timer(Form* form, std::string name, int interval, bool enabled)
    : Control(form, std::move(name), ControlKind::Timer), interval_(interval) {
  if (!enabled) SetEnabled(false);
}

Timer::~Timer() {
  if (was_running_) {
    was_running_ = false;
    interval_ = 0;  // running() reads false from here on
    if (Host* h = current_host()) h->timer_changed(*this);
  }
}

void Timer::SetInterval(int interval) {
  if (interval < 0) interval = 0;
  if (interval == interval_) return;
  interval_ = interval;
  changed(Prop::Interval);
}

bool Timer::running() const { return Enabled() && interval_ > 0 && form().loaded(); }

void Timer::property_changed(Prop what) {
  if (what == Prop::Enabled || what == Prop::Interval) notify_running();
}

void Timer::notify_running() {
  const bool now = running();
  // A change of interval restarts the count: the forms set it again to put a tick off.
  if (now == was_running_ && !(now && current_host() != nullptr)) return;
  was_running_ = now;
  if (Host* h = current_host()) h->timer_changed(*this);
}

void Timer::user_tick() {
  if (!running()) return;
  run_event([&] {
    if (running()) raise(Tick);
  });
}

}  // namespace ui
