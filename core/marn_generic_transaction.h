// Nested transactions of the global connection, the way every saving routine brackets its
// work: begin opens a server transaction only at depth 0, commit commits only when it closes
// depth 1, rollback rolls back whatever is open at any depth and resets the depth to 0, so an
// inner routine's begin and commit only move the counter. The critical-point flag is on while
// a transaction is open; the error handler reads it to know the failed work was half done.
//
// When the session's transaction trace is on (setting "ERP_TRACELOG_TRANSACTION" = "1"),
// every call is also written to `VOQ_Transactions` in the database named after the current
// one with "_Trace_Log", on the same server and on a connection of its own, created with its
// table when missing. The trace never stops, delays past its own failure, or joins the
// business transaction: when it cannot be written it is skipped.
#pragma once

#include <string>
#include <string_view>

namespace Marn_Generic {

enum TransactionAction : int {
  kBeginTransaction = 0,
  kCommitTransaction = 1,
  kRollbackTransaction = 2,
};

// action 0 begin, 1 commit, 2 rollback; any other action changes nothing. `source` names the
// caller ("Cls_Sell_Order.Save()"), `memo` is free text; both go only to the trace log.
// Raises what the server raises (a commit after a failed statement raises db::Error 25P02 and
// writes nothing); the critical-point flag then stays on, as the failure struck inside the
// transaction.
void Transaction(int action, std::string_view source = {}, std::string_view memo = {});

// The same for the callers that name it so: actions 0, 1 and 2 go to Transaction, any other
// value is ignored.
void DoTransaction(int action, std::string_view source = {}, std::string_view memo = {});

// True while a transaction opened through Transaction is open (depth above 0), and after a
// begin or commit that failed, until the error handler rolls back.
bool InCriticalPoint();

// After the global connection is (re)opened: the flag goes off and the trace connection of
// the old one is dropped.
void ResetTransactionState();

// The trace log's database for a database name, as the server names it (unquoted, so folded
// to lower case): "VoqMarn" gives "voqmarn_trace_log".
std::string TraceLogDatabaseName(std::string_view database);

}  // namespace Marn_Generic
