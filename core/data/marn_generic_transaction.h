// Nested transactions of the global connection, the way every saving routine brackets its
// work: begin opens a server transaction only at depth 0 and commit commits only when it
// closes depth 1, so an inner routine's begin and commit only move the counter. A rollback at
// depth 1 ends the transaction; one at a deeper level (an inner routine, or the error handler
// called inside it) undoes the whole server transaction at once and leaves the outer levels
// open but rollback-only: each of their statements is refused and the outermost commit
// raises db::Error 25P02, so nothing of the work is saved and its caller knows.
// The critical-point flag is on while a transaction is open; the error handler reads it to
// know the failed work was half done.
//
// Saving code brackets its work with a TransactionScope (rolled back unless committed) or
// hands the whole unit of work to DoTransaction, which also repeats it after a deadlock.
//
// When the session's transaction trace is on (setting "ERP_TRACELOG_TRANSACTION" = "1"),
// every call is also written to `VOQ_Transactions` in the database named after the current
// one with "_Trace_Log", on the same server and on a connection of its own, created with its
// table when missing. The trace never stops, delays past its own failure, or joins the
// business transaction: when it cannot be written it is skipped.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace db {
class Connection;
}

namespace Marn_Generic {

enum TransactionAction : int {
  kBeginTransaction = 0,
  kCommitTransaction = 1,
  kRollbackTransaction = 2,
};

// action 0 begin, 1 commit, 2 rollback; any other action changes nothing. `source` names the
// caller ("Cls_Sell_Order.Save()"), `memo` is free text; both go only to the trace log.
// Raises what the server raises (a commit after a failed statement, or after an inner
// rollback, raises db::Error 25P02 and writes nothing); the critical-point flag then stays
// on, as the failure struck inside the transaction.
void Transaction(int action, std::string_view source = {}, std::string_view memo = {});

// The same for the callers that name it so: actions 0, 1 and 2 go to Transaction, any other
// value is ignored.
void DoTransaction(int action, std::string_view source = {}, std::string_view memo = {});

// One level of transaction for the lifetime of a block:
//
//   Marn_Generic::TransactionScope tx("Cls_Sell_Order.Save()");
//   ... statements ...
//   tx.commit();
//
// Begins on construction; the destructor rolls the level back unless commit() or rollback()
// ended it first, so an exception or an early return never leaves half the work saved. When
// the level was already undone (the error handler rolled it back inside the block) the
// destructor leaves the outer levels alone. Goes through Transaction, so the trace log and
// the critical-point flag see every step. Not copyable or movable: one scope, one level.
//
// A store handed a connection brackets its work on that one: when it is the session's, the
// scope is the one above; another connection (a second workstation's, a worker's) gets the
// same levels, commit and rollback on it, without the session's trace and flag.
class TransactionScope {
 public:
  explicit TransactionScope(std::string_view source, std::string_view memo = {});
  TransactionScope(db::Connection& conn, std::string_view source, std::string_view memo = {});
  ~TransactionScope();
  TransactionScope(const TransactionScope&) = delete;
  TransactionScope& operator=(const TransactionScope&) = delete;

  // Closes the level; at the outermost level the work is committed. Raises db::Error 25P02,
  // at any level, when the transaction was undone meanwhile (an inner rollback, the error
  // handler, a lost connection), and what the server's commit raises; the level is over
  // either way.
  void commit();
  // Undoes the level now (see Transaction); does nothing once the level is over.
  void rollback();
  // True until commit() or rollback() ended the level.
  bool active() const { return active_; }

 private:
  void open(std::string_view memo);
  int depth() const;
  void end(int action);

  std::string source_;
  db::Connection* other_ = nullptr;  // a connection not the session's; null for the session's
  int level_ = 0;                    // the connection's depth this scope opened
  bool active_ = false;
};

// A whole unit of work inside one transaction: `work` runs inside a TransactionScope and the
// scope commits when it returns. A deadlock or a serialization failure (40P01, 40001) struck
// at the outermost level undoes the work and runs it again, a few times, after a short random
// pause; nothing of a failed attempt is kept. When it still fails, or fails otherwise, the
// error goes to HandleError (logged, the user told in Portuguese; no retry offered for the
// deadlock) and false is returned, with nothing saved and the program going on. Inside an
// outer transaction the work cannot be repeated alone: its error reaches the outer level.
// A failure the work handled itself through HandleError, which undid the level, still ends
// in false and the message that nothing was saved. Returns true when the work was committed.
bool DoTransaction(const std::function<void()>& work, std::string_view source,
                   std::string_view memo = {});

// The error handler's rollback: the whole transaction is undone on the server. The failed
// level is closed, unless a live TransactionScope holds it: then it stays open, rollback-only,
// for the scope to close when its block ends, so the rest of the block cannot go on saving in
// autocommit. With `every_level` (the program ends) every level is closed.
void RollbackAfterError(std::string_view source, bool every_level);

// True while a transaction opened through Transaction is open (depth above 0), and after a
// begin or commit that failed, until the error handler rolls back.
bool InCriticalPoint();

// After the global connection is (re)opened: the flag goes off, the trace connection of the
// old one is dropped, and the session's lock wait (setting "ERP_LOCK_TIMEOUT_SEGUNDOS") is
// applied to the connection.
void ResetTransactionState();

// The trace log's database for a database name, as the server names it (unquoted, so folded
// to lower case): "VoqMarn" gives "voqmarn_trace_log".
std::string TraceLogDatabaseName(std::string_view database);

}  // namespace Marn_Generic
