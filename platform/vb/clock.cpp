#include "platform/vb/clock.h"

#include <ctime>
#include <thread>

#include "platform/vb/application_context.h"

namespace vb {

DateTime SystemClock::now() { return local_time_at(std::chrono::system_clock::now()); }

DateTime local_time_at(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  const std::time_t secs = system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&secs, &local);
  const auto micro = duration_cast<microseconds>(t.time_since_epoch()).count() % 1'000'000;
  return DateTime::from_parts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                              static_cast<int>(micro < 0 ? micro + 1'000'000 : micro));
}

std::chrono::steady_clock::time_point SystemClock::steady_now() {
  return std::chrono::steady_clock::now();
}

void SystemClock::sleep_for(std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }

ManualClock::ManualClock(DateTime start) : now_(start) {}

DateTime ManualClock::now() { return now_; }

std::chrono::steady_clock::time_point ManualClock::steady_now() { return steady_; }

void ManualClock::sleep_for(std::chrono::milliseconds ms) { advance(ms); }

void ManualClock::advance(std::chrono::microseconds d) {
  now_ = DateTime::from_micros(now_.micros() + d.count());
  steady_ += d;
}

// Setting the wall clock leaves the monotonic clock where it is, as a real clock change does.
void ManualClock::set(DateTime t) { now_ = t; }

Clock& clock() {
  ApplicationContext& app = Application();
  return app.clock ? *app.clock : app.system_clock;
}

ClockScope::ClockScope(Clock& c) : saved_(Application().clock) { Application().clock = &c; }

ClockScope::~ClockScope() { Application().clock = saved_; }

}  // namespace vb
