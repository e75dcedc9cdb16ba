// db::Connection: one session's connection to the PostgreSQL server over libpq. Statements run
// with or without rows, with positional parameters ($1, $2, ...), and report the records they
// affected. Transactions nest by a depth counter as the application expects: begin opens a
// server transaction only at depth 0, commit commits only when it closes depth 1, rollback
// rolls back at any depth and resets the depth to 0.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace db {

// The fields of a configured database line. `server` is "host", "host:port" or the folder of
// a Unix socket (it begins with "/").
struct ConnectionParams {
  std::string server;
  std::string database;
  std::string user;
  std::string password;
};

class Connection {
 public:
  // Opens the connection; a wrong or unreachable server raises db::Error (SQLSTATE class 08)
  // whose message names the server and the database. Never hangs: a connect timeout applies.
  explicit Connection(const ConnectionParams& params);
  ~Connection();
  Connection(Connection&&) noexcept;
  Connection& operator=(Connection&&) noexcept;

  const ConnectionParams& params() const;

  // A statement that returns rows, fully fetched into a client-side recordset.
  Recordset open(std::string_view sql, std::span<const Value> params = {});
  // A statement without rows; returns the number of records affected.
  std::int64_t execute(std::string_view sql, std::span<const Value> params = {});
  // Several statements in one text (schema files); no parameters, no rows.
  void execute_script(std::string_view sql);

  // Nested transactions by depth.
  void begin_transaction();
  void commit();
  void rollback();
  int transaction_depth() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace db
