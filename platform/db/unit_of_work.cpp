/*
 * Repeats a unit of work that failed with a retryable database error. run_transaction wraps the
 * work in one transaction level and hands it to run_unit_of_work, which holds the retry loop. The
 * retry counter is shared by all threads, hence atomic.
 */
#include "platform/db/unit_of_work.h"

#include <atomic>
#include <random>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace db {
namespace {

// The range grows with the attempts made: by default 10 to 60 ms after the first failure and 20 to
// 120 ms after the second.
void pause_before(int attempt, const RetryPolicy& policy) {
  static thread_local std::minstd_rand random{std::random_device{}()};
  std::uniform_int_distribution<long> ms(policy.pause_min.count() * attempt,
                                         policy.pause_max.count() * attempt);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms(random)));
}

std::atomic<std::int64_t> retries{0};

}  // namespace

std::int64_t unit_of_work_retries() { return retries.load(); }

void run_unit_of_work(Connection& conn, const std::function<void()>& attempt,
                      const RetryPolicy& policy) {
  if (conn.transaction_depth() > 0) return attempt();
  for (int n = 1;; ++n) {
    try {
      attempt();
      return;
    } catch (const Error& e) {
      // A level the work left open is closed here: the next attempt starts a new transaction.
      while (conn.transaction_depth() > 0) conn.rollback();
      if (!e.is_retryable() || n >= policy.attempts) throw;
    }
    ++retries;
    pause_before(n, policy);
  }
}

void run_transaction(Connection& conn, const std::function<void()>& work,
                     const RetryPolicy& policy) {
  run_unit_of_work(
      conn,
      [&] {
        const int level = conn.transaction_depth();
        conn.begin_transaction();
        try {
          work();
        } catch (...) {
          // The work may already have closed this level, and a second rollback would then hit the
          // caller's.
          if (conn.transaction_depth() > level) conn.rollback();
          throw;
        }
        conn.commit();
      },
      policy);
}

}  // namespace db
