// db::Error: a failure reported by the server or by the connection, carrying the SQLSTATE, the
// server's own message and the statement that failed, so the error log can record all three,
// and the text a user is shown: Portuguese, never the server's English (see server_error).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace db {

// What the server said of a refused statement, beside its SQLSTATE.
struct ServerDiagnostics {
  std::string message;  // the primary message, in the server's language
  std::string detail;
  std::string table;
  std::string column;
  std::string constraint;
  // Raised by a server function of the program (RAISE EXCEPTION), whose text is its own.
  bool raised_by_function = false;
};

class Error : public std::runtime_error {
 public:
  // An error of this layer or of the program: `server_message` is already the user's text.
  Error(std::string sqlstate, std::string server_message, std::string statement);
  // An error the server reported: the user's text is the Portuguese of its SQLSTATE, with
  // the names the server gave; the server's own text stays in server_message() for the log.
  static Error server_error(std::string sqlstate, const ServerDiagnostics& diagnostics,
                            std::string statement);

  const std::string& sqlstate() const { return sqlstate_; }
  // The server's own text (for the error log and for routines that read its names).
  const std::string& server_message() const { return server_message_; }
  // What a user is shown; what() is this text with the SQLSTATE.
  const std::string& user_message() const { return user_message_; }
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
  Error(std::string sqlstate, std::string server_message, std::string user_message,
        std::string statement);

  std::string sqlstate_;
  std::string server_message_;
  std::string user_message_;
  std::string statement_;
};

// Raises Error 22021 when `text` holds the NUL character or is not valid UTF-8, which the
// server cannot store; `subject` begins the message ("O texto", "O comando") and `statement`
// is what the error carries.
void check_storable_text(std::string_view text, std::string_view subject,
                         std::string_view statement = {});

}  // namespace db
