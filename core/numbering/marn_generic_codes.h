// Code reservations (`VOQ_CodeAllocation`) and the next free code of a register. A record
// form that proposes or edits a code holds it reserved until it saves or undoes, so that no
// other workstation is handed the same code meanwhile. A reservation is one row per table and
// code, kept unique by the server: of two workstations asking for the same code at once,
// exactly one gets it. A holder (user and workstation) keeps at most one code per table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace Marn_Generic {

// Who holds a reservation and where its statements run. Everyday callers take the signed-in
// session's (of_session); a batch job, a test or a benchmark worker that runs on a connection
// of its own names its own.
struct CodeHolder {
  db::Connection* connection = nullptr;  // null: the global connection
  std::string user_key;                  // `coda_cuse_fkey`
  std::string workstation;               // `coda_comp_name`
  std::string company;                   // the `_ente` of register keys
  std::string branch;                    // the `_site` of tables numbered per branch

  static CodeHolder of_session();
  db::Connection& conn() const;
};

// Reserves `code` of `table` for the holder: the holder's earlier reservations of the table
// are dropped and the code is inserted. True when the row was stored; False when somebody
// else holds that code. Any other failure goes to HandleError (retry as it answers, else
// False).
bool ReserveCode(std::string_view table, std::string_view code,
                 const CodeHolder& holder = CodeHolder::of_session());

// ReserveCode for the number-giving routines that move on to the next candidate while this
// answers False: failures other than a held code reach the caller instead of HandleError.
bool try_reserve_code(std::string_view table, std::string_view code, const CodeHolder& holder);

// Drops the reservation of `code` of `table`, whoever holds it, then every reservation of the
// table by the holder. True when the second deletion removed rows. An empty code drops only
// the holder's reservations of the table.
bool ReleaseCode(std::string_view table, std::string_view code,
                 const CodeHolder& holder = CodeHolder::of_session());

// The next free code of a register, without the prefix, filled with "0" on the left to the
// table's code size (`voq_tableinfo`): one more than the current code recorded for the table
// and prefix in `voq_TableActualCode`, else one more than the highest key of the table (the
// alias followed by "_pkey") that begins with `key_prefix`, within the holder's company, its
// branch for a table numbered per branch, and `condition` (an SQL condition written by the
// program, such as "ISNUMERIC(crmc_pkey) = 1") when it is not empty; 1 when there is no key.
// Codes held by others and keys already stored are passed over; the whole key (prefix and
// code) is reserved for the holder before the code is returned. A table missing from
// `voq_tableinfo` raises a run-time error. The highest code is read from the end of an index
// when the table has one over (`lower(<alias>_ente::text)`, then `lower(<alias>_site::text)`
// for a table numbered per branch, then `voq_digit_number(right(<alias>_pkey::text, <code
// size>))`), INCLUDE (`<alias>_pkey`); without it the table is scanned.
std::string NextCode(std::string_view table, std::string_view key_prefix,
                     std::string_view condition = {},
                     const CodeHolder& holder = CodeHolder::of_session());

// What claim_code found: whether the holder now holds the code and, when not, the user who
// holds it (`coda_cuse_fkey`).
struct CodeClaim {
  bool held = false;
  std::string other_user;
};

// Checks and reserves `code` of `table` for the holder's user in one statement: the row is
// inserted, or taken over when it is that user's own or was written more than `fresh_minutes`
// ago by the server's clock (`clock_timestamp()`, not the transaction's start). The holder's
// reservations of other codes stay. A code somebody else reserved within the minutes is not
// held and names that user. Failures reach the caller.
CodeClaim claim_code(std::string_view table, std::string_view code, int fresh_minutes,
                     const CodeHolder& holder = CodeHolder::of_session());

// Drops the holder's user's reservation of `code` of `table` only; another user's row of the
// same code stays. True when a row was removed.
bool release_own_code(std::string_view table, std::string_view code,
                      const CodeHolder& holder = CodeHolder::of_session());

// Drops the holder's reservations (its user at its workstation) of `table`, except those of
// the codes in `keep`. Returns the rows removed.
std::int64_t release_holder_codes(std::string_view table, const std::vector<std::string>& keep,
                                  const CodeHolder& holder = CodeHolder::of_session());

// The start-up clean-up of reservations: the holder's own (left by an earlier run at this
// workstation) and every reservation older than one day. Returns the rows removed.
std::int64_t release_code_reservations_at_startup(
    const CodeHolder& holder = CodeHolder::of_session());

}  // namespace Marn_Generic
