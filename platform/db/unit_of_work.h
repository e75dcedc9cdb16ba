// The one routine that may repeat a transaction. A deadlock or a serialization failure
// (40P01, 40001) undoes the whole transaction on the server: what the work decided on may have
// changed, so the only sound retry runs the whole unit of work again from its first statement,
// and only the outermost level can do that (an inner level's work is part of its caller's,
// which the server has already undone). Callers hand the unit of work over as a function; the
// routine repeats it a few times after a short random pause, so that the workstations that met
// in the deadlock do not meet again at once, and raises the last error when it still fails.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace db {

class Connection;

struct RetryPolicy {
  int attempts = 5;                         // attempts in all, the first included
  std::chrono::milliseconds pause_min{10};  // the pause before the 2nd attempt is drawn
  std::chrono::milliseconds pause_max{60};  // between these, times the attempts made
};

// Runs `attempt`, which opens its own transaction on `conn` and commits or rolls it back
// (a TransactionScope, or run_transaction below), again while it fails with a deadlock or a
// serialization failure, up to the policy's attempts. Inside a transaction already open on
// `conn` it runs once: its error reaches the level that can repeat the whole work. An error of
// another kind, or a retryable one after the last attempt, reaches the caller as raised.
void run_unit_of_work(Connection& conn, const std::function<void()>& attempt,
                      const RetryPolicy& policy = {});

// The same for work that needs no transaction bracket of its own: `work` runs inside a
// transaction level on `conn` that commits when it returns and is rolled back when it raises.
void run_transaction(Connection& conn, const std::function<void()>& work,
                     const RetryPolicy& policy = {});

// How many attempts this process has repeated so far, for the load run's figures.
std::int64_t unit_of_work_retries();

}  // namespace db
