// Test support shared by every area's tests: what an action raised (a run-time error's number,
// a database error's SQLSTATE), a matcher on the SQLSTATE, the check of an error message that
// quotes outside input, and several workstations running at once against the test's database,
// each on its own connection.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/vb/error.h"

namespace voq::test {

// What an action raised: nothing, a run-time error (number, text, source), a database error
// (SQLSTATE, server message) or some other exception (its text).
class Raised {
 public:
  enum class Kind { Nothing, RuntimeError, DatabaseError, OtherError };

  Raised() = default;
  explicit Raised(const vb::RuntimeError& e);
  explicit Raised(const db::Error& e);
  explicit Raised(const std::exception& e);

  Kind kind() const { return kind_; }
  bool nothing() const { return kind_ == Kind::Nothing; }
  // The run-time error's number; 0 for anything else.
  long number() const { return number_; }
  // The run-time error's text, the server's message, or the exception's text.
  const std::string& description() const { return description_; }
  const std::string& source() const { return source_; }
  // The database error's SQLSTATE; empty for anything else.
  const std::string& sqlstate() const { return sqlstate_; }

  // Compares with a run-time error number, 0 standing for "nothing raised", so that tables of
  // cases read EXPECT_EQ(error_of(call), kTypeMismatch). Any other exception equals no number.
  friend bool operator==(const Raised& r, long number) {
    return number == 0 ? r.nothing() : r.kind_ == Kind::RuntimeError && r.number_ == number;
  }

  friend std::ostream& operator<<(std::ostream& os, const Raised& r);
  friend void PrintTo(const Raised& r, std::ostream* os) { *os << r; }

 private:
  Kind kind_ = Kind::Nothing;
  long number_ = 0;
  std::string description_;
  std::string source_;
  std::string sqlstate_;
};

// Runs `action` and returns what it raised. Exceptions outside std::exception pass through.
template <class F>
Raised error_of(F&& action) {
  try {
    std::forward<F>(action)();
  } catch (const vb::RuntimeError& e) {
    return Raised(e);
  } catch (const db::Error& e) {
    return Raised(e);
  } catch (const std::exception& e) {
    return Raised(e);
  }
  return Raised();
}

// EXPECT_THAT(error_of([&] { conn().execute(...); }), HasSqlState("23505")); also matches a
// db::Error itself.
MATCHER_P(HasSqlState, state,
          std::string(negation ? "is not" : "is") + " a database error with SQLSTATE " +
              ::testing::PrintToString(std::string(state))) {
  return arg.sqlstate() == std::string(state);
}

// An action whose error message quotes outside input (a formula, an expression), and the start
// of what the message quotes.
struct QuotedInputCase {
  const char* what;
  std::function<void()> run;
  std::string quoted;
};

// Each case raises an error whose message quotes its input cut short: the quoted start, then
// "…", the whole message at most `longest` characters, however long or hostile the input.
void expect_quoted_briefly(std::initializer_list<QuotedInputCase> cases, int longest = 160);

// Runs fn(i, connection) for i in [0, n) on n threads, each with its own connection opened
// with `params`; the threads start together once all connections are open, and are all joined.
// The first exception a thread raised (in the order of i) is raised again here; those of the
// other threads are reported as test failures.
void run_on_workstations(const db::ConnectionParams& params, int n,
                         const std::function<void(int, db::Connection&)>& fn);

// Runs fn(i, together) for i in [0, n) in n child processes at once, for work bound to the one
// session of a process (forms, the session's connection): each child is a whole workstation.
// The children start together once all are forked; a child that calls together() waits there
// until every child has called it (each must call it once, or none), so all can be made ready
// (a form opened) before any acts. Each child ends with fn's result as its exit status (255
// when fn raised). Returns the statuses in the order of i; a child killed by a signal gives
// -1. In the child, fn must open its own connection: the parent's stays the parent's.
std::vector<int> run_as_processes(
    int n, const std::function<int(int, const std::function<void()>& together)>& fn);

// Runs `work` in a child process and answers how far the child's peak resident memory rose
// above what it held when the work began, in kilobytes; -1 when the child could not report.
// The child must open its own connection, as with run_as_processes.
long peak_memory_growth_kb(const std::function<void()>& work);

// The absolute path of `relative` inside the project's source tree ("fiscal/reports"), for
// tests that read files shipped beside the code. It does not rest on __FILE__, which a
// compiler cache may have made relative to the build folder.
std::string source_path(const std::string& relative);

}  // namespace voq::test
