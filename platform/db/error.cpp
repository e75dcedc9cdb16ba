#include "platform/db/error.h"

namespace db {
namespace {

// what() carries the message and the code only: the statement may hold values that belong
// in no log line (passwords among them), so it stays in statement() for the caller to judge.
std::string describe(const std::string& sqlstate, const std::string& message) {
  if (sqlstate.empty()) return message;
  return message + " [SQLSTATE " + sqlstate + "]";
}

}  // namespace

Error::Error(std::string sqlstate, std::string server_message, std::string statement)
    : std::runtime_error(describe(sqlstate, server_message)),
      sqlstate_(std::move(sqlstate)),
      server_message_(std::move(server_message)),
      statement_(std::move(statement)) {}

bool Error::is_connection_failure() const {
  return sqlstate_.rfind("08", 0) == 0 || sqlstate_ == "57P01" || sqlstate_ == "57P02" ||
         sqlstate_ == "57P03" || sqlstate_ == "25P03";
}

bool Error::may_succeed_on_retry() const {
  if (is_connection_failure()) return true;
  std::string cls = sqlstate_.substr(0, 2);
  return cls == "40" || cls == "53" || cls == "55" || cls == "57" || cls == "58";
}

}  // namespace db
