/*
 * Prepares the database on a worker thread and brings back to the waiting thread what must happen
 * there. The worker queues progress texts, may ask for the prepare step and at the end stores a
 * result or an exception; wait() serves these until the worker is finished. One mutex guards the
 * shared flags and one condition variable wakes both sides, so each wait tests its own flags. No
 * callback runs while the mutex is held.
 */
#include "platform/db/embedded_start.h"

#include <chrono>
#include <stdexcept>
#include <utility>

namespace db {

EmbeddedStart::EmbeddedStart(EmbeddedDatabase& database, std::filesystem::path setup_file,
                             Prepare prepare)
    : prepare_(std::move(prepare)) {
  worker_ = std::thread([this, &database, setup = std::move(setup_file)] { run(database, setup); });
}

EmbeddedStart::~EmbeddedStart() {
  {
    // Set under the mutex, so the wake-up cannot fall between the worker's test of the flag and
    // its sleep in ask_prepare.
    std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void EmbeddedStart::run(EmbeddedDatabase& database, const std::filesystem::path& setup_file) {
  ConnectionParams params;
  std::exception_ptr error;
  try {
    params = database.ensure(
        setup_file,
        [this](const std::string& text) {
          {
            std::lock_guard lock(mutex_);
            messages_.push_back(text);
          }
          changed_.notify_all();
        },
        [this](Connection& ready) { ask_prepare(ready); });
  } catch (...) {
    // An exception leaving a thread's function would end the process, so it is kept for wait() to
    // raise.
    error = std::current_exception();
  }
  {
    std::lock_guard lock(mutex_);
    result_ = std::move(params);
    error_ = error;
    finished_ = true;
  }
  changed_.notify_all();
}

// On the worker, inside ensure and under its start lock: the caller's thread runs the step on
// the worker's connection, which the worker leaves alone until the step is done.
void EmbeddedStart::ask_prepare(Connection& conn) {
  if (!prepare_) return;
  std::unique_lock lock(mutex_);
  prepare_conn_ = &conn;
  prepare_asked_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return prepare_done_ || abandoned_; });
  if (!prepare_done_) {
    throw std::runtime_error(
        "O início do programa foi interrompido antes do banco local ficar pronto.");
  }
  // Raised inside ensure, so a failed step ends the start there and comes back to wait() through
  // error_.
  if (prepare_error_) std::rethrow_exception(prepare_error_);
}

ConnectionParams EmbeddedStart::wait(const EmbeddedDatabase::Message& message,
                                     const std::function<void()>& idle) {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait_for(lock, std::chrono::milliseconds(20), [this] {
      return !messages_.empty() || (prepare_asked_ && !prepare_done_) || finished_;
    });
    while (!messages_.empty()) {
      const std::string text = std::move(messages_.front());
      messages_.pop_front();
      lock.unlock();
      if (message) message(text);
      lock.lock();
    }
    if (prepare_asked_ && !prepare_done_) {
      Connection& conn = *prepare_conn_;
      lock.unlock();
      std::exception_ptr error;
      try {
        prepare_(conn);
      } catch (...) {
        // Caught so that prepare_done_ is still set below; otherwise the worker would sleep until
        // the destructor.
        error = std::current_exception();
      }
      lock.lock();
      prepare_error_ = error;
      prepare_done_ = true;
      changed_.notify_all();
      continue;
    }
    if (finished_ && messages_.empty()) break;
    if (idle) {
      lock.unlock();
      idle();
      lock.lock();
    }
  }
  lock.unlock();
  worker_.join();
  // After the join no other thread touches error_ or result_, so neither needs the lock.
  if (error_) std::rethrow_exception(error_);
  return result_;
}

}  // namespace db
