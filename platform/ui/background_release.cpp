#include "platform/ui/background_release.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace ui {
namespace {

// Set once the worker has stopped at the program's end; later hand-overs are freed at once.
constinit std::atomic<bool> g_stopped{false};

class Worker {
 public:
  Worker() : thread_([this] { run(); }) {}
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    g_stopped = true;
  }

  void push(std::unique_ptr<BackgroundRelease> garbage) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(garbage));
      ++pending_;
    }
    wake_.notify_all();
  }

  void wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return pending_ == 0; });
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, nothing left
      std::unique_ptr<BackgroundRelease> garbage = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      garbage.reset();
      lock.lock();
      if (--pending_ == 0) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::unique_ptr<BackgroundRelease>> queue_;
  long pending_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the rest is made
};

Worker& worker() {
  // A forked child has no worker thread, and the parent's worker may have held the lock at
  // the fork: the child frees at once and never touches the worker.
  [[maybe_unused]] static const int at_fork =
      pthread_atfork(nullptr, nullptr, [] { g_stopped = true; });
  static Worker w;
  return w;
}

}  // namespace

void BackgroundRelease::hand_over(std::unique_ptr<BackgroundRelease> garbage) {
  if (!garbage || g_stopped) return;  // freed here, at once
  worker().push(std::move(garbage));
}

void BackgroundRelease::wait_idle() {
  if (!g_stopped) worker().wait_idle();
}

}  // namespace ui
