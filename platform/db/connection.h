// db::Connection: one session's connection to the PostgreSQL server over libpq. Statements run
// with or without rows, with positional parameters ($1, $2, ...), and report the records they
// affected. Transactions nest by a depth counter as the application expects: begin opens a
// server transaction only at depth 0, commit commits only when it closes depth 1, rollback
// rolls back at any depth and resets the depth to 0.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace db {

// The lock LOCK TABLE takes; Exclusive stands for SQL Server's TABLOCKX: others may still
// read, nobody else writes until the transaction ends.
enum class LockMode { Share, ShareRowExclusive, Exclusive, AccessExclusive };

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

  // A statement that returns rows, fully fetched into a client-side recordset. A statement
  // with parameters is prepared once per connection and reused; one without may hold several
  // statements separated by ";" (the rows are those of the last). Parameters are sent as the
  // server typed them: an empty text where a date goes is the empty date 1900-01-01, a GUID
  // in braces goes bare, a flag as 1 or 0 (see value_codec.h).
  Recordset open(std::string_view sql, std::span<const Value> params = {});
  Recordset open(std::string_view sql, std::initializer_list<Value> params) {
    return open(sql, std::span<const Value>(params.begin(), params.size()));
  }
  // A statement without rows; returns the number of records affected.
  std::int64_t execute(std::string_view sql, std::span<const Value> params = {});
  std::int64_t execute(std::string_view sql, std::initializer_list<Value> params) {
    return execute(sql, std::span<const Value>(params.begin(), params.size()));
  }
  // Several statements in one text (schema files); no parameters, no rows.
  void execute_script(std::string_view sql);

  // Nested transactions by depth. A commit that closes a transaction in which a statement
  // failed raises db::Error (25P02): the server rolled it back, nothing was written.
  void begin_transaction();
  void commit();
  void rollback();
  int transaction_depth() const;

  // Runs `fn` under a savepoint: when it raises, its work alone is undone and the transaction
  // goes on (PostgreSQL would otherwise refuse every later statement of it); the exception
  // still reaches the caller. Outside a transaction it just runs `fn`.
  void with_savepoint(const std::function<void()>& fn);
  // "Ignore the error and go on" for one statement: runs it under a savepoint
  // and hands back the error it raised, if any, instead of raising it.
  std::optional<Error> execute_ignoring_error(std::string_view sql,
                                              std::span<const Value> params = {});

  // LOCK TABLE inside the current transaction, held until it ends; outside a transaction it
  // raises db::Error (25P01). `table` must be a plain name (schema.name allowed).
  void lock_table(std::string_view table, LockMode mode = LockMode::Exclusive);

  // The server's date and time now, local time, as GETDATE() gives it in a statement.
  vb::DateTime server_now();
  // The id of the server process serving this connection (the session's "spid").
  int server_process_id() const;
  // The columns of the table's primary key in key order (empty when it has none), for the
  // ORDER BY that makes "the first row" of a table the same row every time. Cached.
  std::vector<std::string> primary_key(std::string_view table);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace db
