// Large collections of plain data (a grid's records of the last load, its rows) freed on a
// worker thread, so that emptying a grid of many thousand cells does not keep the screen
// waiting on the walk over every cell and string. Only data that nothing else refers to and
// whose destructors only free memory may be handed over: no window, no event, no callback.
#pragma once

#include <memory>
#include <utility>

namespace ui {

class BackgroundRelease {
 public:
  virtual ~BackgroundRelease() = default;

  // Destroys `garbage` on the worker, in the order handed over; at once when the worker is
  // gone (the program ends).
  static void hand_over(std::unique_ptr<BackgroundRelease> garbage);
  // Returns once everything handed over is destroyed.
  static void wait_idle();

  template <class T>
  static void of(T&& value) {
    struct Held final : BackgroundRelease {
      explicit Held(T&& v) : held(std::move(v)) {}
      T held;
    };
    hand_over(std::make_unique<Held>(std::move(value)));
  }
};

}  // namespace ui
