// The one clock of the program: Now, Date, waits and sleeps go through it, so tests of
// timeouts and polling replace it with a manual clock and never sleep.
#pragma once

#include <chrono>
#include <memory>

#include "platform/vb/datetime.h"

namespace vb {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local wall-clock time.
  virtual DateTime now() = 0;
  // Monotonic time for intervals.
  virtual std::chrono::steady_clock::time_point steady_now() = 0;
  virtual void sleep_for(std::chrono::milliseconds ms) = 0;
};

// The real clock.
class SystemClock : public Clock {
 public:
  DateTime now() override;
  std::chrono::steady_clock::time_point steady_now() override;
  void sleep_for(std::chrono::milliseconds ms) override;
};

// A clock that moves only when told; sleep_for advances it instead of waiting.
class ManualClock : public Clock {
 public:
  explicit ManualClock(DateTime start);
  DateTime now() override;
  std::chrono::steady_clock::time_point steady_now() override;
  void sleep_for(std::chrono::milliseconds ms) override;
  void advance(std::chrono::microseconds d);
  void set(DateTime t);

 private:
  DateTime now_;
  std::chrono::steady_clock::time_point steady_;
};

// The workstation's local time at an instant, in the process' zone (TZ): what the system clock's
// now() reads at that instant.
DateTime local_time_at(std::chrono::system_clock::time_point instant);

Clock& clock();
// Replaces the clock for the life of the scope (tests).
class ClockScope {
 public:
  explicit ClockScope(Clock& c);
  ~ClockScope();
  ClockScope(const ClockScope&) = delete;
  ClockScope& operator=(const ClockScope&) = delete;

 private:
  Clock* saved_;
};

}  // namespace vb
