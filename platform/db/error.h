// db::Error: a failure reported by the server or by the connection, carrying the SQLSTATE, the
// server's own message and the statement that failed, so the error log can record all three.
#pragma once

#include <stdexcept>
#include <string>

namespace db {

class Error : public std::runtime_error {
 public:
  Error(std::string sqlstate, std::string server_message, std::string statement);

  const std::string& sqlstate() const { return sqlstate_; }
  const std::string& server_message() const { return server_message_; }
  const std::string& statement() const { return statement_; }

  bool is_deadlock() const { return sqlstate_ == "40P01"; }
  bool is_serialization_failure() const { return sqlstate_ == "40001"; }
  // Either of the two: the work may simply be tried again.
  bool is_retryable() const { return is_deadlock() || is_serialization_failure(); }
  // The session is gone: the connection failed or broke, or the server ended the backend
  // (administrator, shutdown, a transaction left idle too long).
  bool is_connection_failure() const;
  // Another session held the lock past the lock timeout.
  bool is_lock_timeout() const { return sqlstate_ == "55P03"; }
  // Whether the same statement may succeed when run again: a lost connection, a deadlock or
  // serialization failure, a busy lock or resource, a cancelled statement. Bad data, a NUL,
  // a broken constraint, a syntax or permission error fail the same way every time.
  bool may_succeed_on_retry() const;

 private:
  std::string sqlstate_;
  std::string server_message_;
  std::string statement_;
};

}  // namespace db
