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

}  // namespace db
