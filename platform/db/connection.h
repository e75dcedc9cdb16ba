// db::Connection: one session's connection to the PostgreSQL server over libpq. Statements run
// with or without rows, with positional parameters ($1, $2, ...), and report the records they
// affected. Transactions nest by a depth counter as the application expects: begin opens a
// server transaction only at depth 0 and commit commits only when it closes depth 1. A
// rollback undoes the server transaction at once and closes one level; the levels still open
// are rollback-only: their statements are refused (25P02) and the outermost commit raises,
// so an outer routine can never go on as if its work were being saved.
//
// Transaction control goes only through begin_transaction, commit, rollback and
// with_savepoint: a statement text that begins or ends a transaction is refused (25000).
//
// A lost connection (server restarted, backend ended) is opened again: outside a transaction
// the statement is repeated once on the new session; inside one the transaction fails whole
// and stays rollback-only until its levels are closed. Every session waits at most the lock
// timeout for another's lock (55P03), is ended by the server when left idle inside a
// transaction for 15 minutes, and is checked for a vanished client every 10 seconds, so a
// frozen or killed workstation cannot hold locks for ever; all of it survives a reconnection.
#pragma once

#include <chrono>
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
// `pooled` says the server is reached through a pooler in transaction mode (PgBouncer), which
// hands each transaction, and each statement outside one, to whichever server session is free:
// the connection then keeps nothing on the server between transactions (no named prepared
// statement, no start-up options the pooler refuses), sets the session's zone and text forms
// with the SET the pooler carries from session to session, and its lock and idle limits with
// SET LOCAL in every transaction.
struct ConnectionParams {
  std::string server;
  std::string database;
  std::string user;
  std::string password;
  bool pooled = false;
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
  // A search whose parameters decide how many rows match (a period, a range of codes): planned
  // by the server for the values of each call. A prepared statement is planned once for any
  // values after a few calls, and such a plan may read through an index what a whole-table scan
  // reads ten times faster (a period of two months among two months of rows) or the reverse.
  Recordset open_planned(std::string_view sql, std::span<const Value> params);
  Recordset open_planned(std::string_view sql, std::initializer_list<Value> params) {
    return open_planned(sql, std::span<const Value>(params.begin(), params.size()));
  }
  // A statement's rows handed to `row` one at a time as the server sends them, the recordset
  // on that row (its only one), so that the caller's work on the rows it has overlaps the
  // server's making the next ones, where open waits for the last. `row` runs no statement on
  // this connection. An error of the server or of `row` reaches the caller once the rest of
  // the statement's rows were read and dropped; a connection lost before the first row was
  // handed repeats the statement as open does. Returns how many rows were handed.
  std::int64_t each_row(std::string_view sql, std::span<const Value> params,
                        const std::function<void(const Recordset&)>& row);
  std::int64_t each_row(std::string_view sql, std::initializer_list<Value> params,
                        const std::function<void(const Recordset&)>& row) {
    return each_row(sql, std::span<const Value>(params.begin(), params.size()), row);
  }
  // One statement of each_row_together: its text, its parameters and the hand its rows go to.
  struct Rows {
    std::string_view sql;
    std::span<const Value> params;
    std::function<void(const Recordset&)> row;
  };
  // Several statements sent at once and run by the server one after the other without waiting
  // for the client: one round trip for all, and the server makes the later statements' rows
  // while the caller is still at work on the earlier ones'. The rows are handed as each_row
  // hands them, statement by statement in the order given; each statement sees the data as it
  // would alone. A server error leaves the statements after it unrun (none of their rows is
  // handed); the first error, of the server or of a `row`, reaches the caller once every
  // result was read. A connection lost before the first row was handed repeats them all as
  // open does. `meanwhile`, when given, runs once the statements were sent and before their
  // rows are read: the caller's own work, which runs no statement on this connection, while
  // the server answers. Returns how many rows were handed in all.
  std::int64_t each_row_together(std::span<const Rows> statements,
                                 const std::function<void()>& meanwhile = {});
  // One read of open_together: its text (one statement) and its parameters.
  struct Read {
    std::string sql;
    std::vector<Value> params;
  };
  // Several reads sent at once as each_row_together sends them, their recordsets handed back
  // whole, in the order given: what a form's load that reads several independent lists costs
  // in one round trip instead of one each. Each read sees the data as it would alone (inside
  // a transaction, what the transaction wrote); the first failure raises once every result was
  // read, and no recordset comes back. A connection lost outside a transaction repeats them
  // all on a new session, as open does.
  std::vector<Recordset> open_together(std::span<const Read> reads);

  // A statement without rows; returns the number of records affected.
  std::int64_t execute(std::string_view sql, std::span<const Value> params = {});
  std::int64_t execute(std::string_view sql, std::initializer_list<Value> params) {
    return execute(sql, std::span<const Value>(params.begin(), params.size()));
  }
  // How many statements open, execute and execute_script were given so far (transaction
  // control and savepoints not counted), for the benchmarks' statement counts.
  std::int64_t statements_run() const;

  // Several statements in one text (schema files); no parameters, no rows. Outside a
  // transaction the script may hold its own BEGIN and COMMIT but must leave nothing open
  // (what it left is rolled back and db::Error 25000 raised).
  void execute_script(std::string_view sql);

  // Nested transactions by depth. A commit that closes a transaction in which a statement
  // failed, or that an inner rollback or a lost connection undid, raises db::Error (25P02):
  // nothing was written. The depth is 0 after it either way.
  void begin_transaction();
  void commit();
  // Undoes the whole transaction on the server and closes one level (see above).
  void rollback();
  int transaction_depth() const;
  // True while levels are open whose transaction was already undone.
  bool rollback_only() const;
  // Undoes the server transaction now and keeps every level open, rollback-only, for the
  // routines that opened them to close. Nothing happens outside a transaction.
  void abort_transaction();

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

  // How long a statement waits for another session's lock before it fails with db::Error
  // 55P03 (20 seconds unless set); kept for the sessions of later reconnections.
  void set_lock_timeout(std::chrono::milliseconds timeout);
  std::chrono::milliseconds lock_timeout() const;

  // The server's date and time now, local time, as GETDATE() gives it in a statement.
  vb::DateTime server_now();
  // The id of the server process serving this connection (the session's "spid"); a new one
  // after a reconnection.
  int server_process_id() const;
  // The columns of the table's primary key in key order (empty when it has none), for the
  // ORDER BY that makes "the first row" of a table the same row every time. Cached.
  std::vector<std::string> primary_key(std::string_view table);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace db
