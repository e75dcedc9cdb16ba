// The embedded database prepared on a worker thread while the program brings its desktop up:
// the server's start, most of a start's time, overlaps the toolkit's. What the work needs the
// caller's own thread for is handed over and waited for: the progress texts (shown on the
// splash) and the step that runs on the ready database before the start lock is let go (the
// first administrator, made through code the worker never touches), so that step still runs
// under the lock, as EmbeddedDatabase::ensure runs it.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/db/embedded_database.h"

namespace db {

class EmbeddedStart {
 public:
  using Prepare = EmbeddedDatabase::Prepare;
  // Starts `database.ensure(setup_file, …)` on a worker; `prepare` is run later by wait(), on
  // the caller's thread. `database` outlives this object.
  EmbeddedStart(EmbeddedDatabase& database, std::filesystem::path setup_file, Prepare prepare);
  // Waits for the worker; a prepare step it asks for after wait() was left is refused with an
  // error, so the worker never waits for a thread that is gone.
  ~EmbeddedStart();
  EmbeddedStart(const EmbeddedStart&) = delete;
  EmbeddedStart& operator=(const EmbeddedStart&) = delete;

  // Waits for the database, handing each progress text to `message` and running the prepare
  // step as the worker asks, all on this thread; `idle`, when given, runs between the checks
  // (a few times a second at least: the toolkit's events). Returns what ensure returned, or
  // raises what it raised. Called once.
  ConnectionParams wait(const EmbeddedDatabase::Message& message,
                        const std::function<void()>& idle = {});

 private:
  void run(EmbeddedDatabase& database, const std::filesystem::path& setup_file);
  void ask_prepare(Connection& conn);

  Prepare prepare_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> messages_;
  bool prepare_asked_ = false, prepare_done_ = false, abandoned_ = false, finished_ = false;
  Connection* prepare_conn_ = nullptr;
  ConnectionParams result_;
  std::exception_ptr prepare_error_, error_;
  std::thread worker_;
};

}  // namespace db
