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
  bool is_connection_failure() const { return sqlstate_.rfind("08", 0) == 0; }

 private:
  std::string sqlstate_;
  std::string server_message_;
  std::string statement_;
};

}  // namespace db
