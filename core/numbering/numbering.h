// New numbers taken as "the highest plus one", safe when several workstations save at once.
// next_number takes a transaction-scoped lock named after the table before it reads the
// highest number, so a second taker waits until the first one's saving transaction ends and
// then sees the row it wrote. It needs an open transaction and refuses to run outside one.
//
// How a saving routine uses it:
//
//   Marn_Generic::Transaction(Marn_Generic::kBeginTransaction, "Cls_X.Save()");
//   auto id = core::next_number(conn, {.table = "Email", .column = "email_id"});
//   conn.execute("INSERT INTO Email (email_id, ...) VALUES ($1, ...)", {id, ...});
//   Marn_Generic::Transaction(Marn_Generic::kCommitTransaction, "Cls_X.Save()");
//
// The lock is held until the commit or rollback, so insert the row before committing and ask
// again only after the row is written (two asks without an insert between give one number).
// Every routine that numbers the same table must take its numbers through here.
//
// The highest number is read in an order an index can serve, so the table's owner gives it an
// index over the same expression: the column itself for a number column,
// `voq_digit_number(btrim(col::text))` for a text column of digits, and
// `voq_digit_number(substr(col::text, <prefix length + 1>))` for digits after a key prefix.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace core {

// How the column holds its numbers.
enum class NumberColumn {
  Numeric,    // a number column
  DigitText,  // a text column: only all-digit values count ("0000000123" is 123)
};

struct NextNumberRequest {
  std::string table;   // a plain table name
  std::string column;  // a plain column name
  // An SQL condition over the table's columns narrowing what counts ("vivi_site = $1"),
  // written by the program; outside values go into `params` as $1, $2 ...
  std::string condition{};
  std::vector<db::Value> params{};
  NumberColumn kind = NumberColumn::Numeric;
  // DigitText only: count the values that begin with this text, by the digits after it
  // (keys made of a prefix and a sequence, such as a title key followed by "001").
  std::string key_prefix{};
  std::int64_t first = 1;  // the number when none counts yet
  // The name of the lock taken instead of the table's, for a table numbered in separate
  // series (one per branch): takers of other series never wait for each other.
  std::string lock_name{};
};

// The highest number of the column among the rows that count, plus one; `first` when none
// counts. Raises std::logic_error outside a transaction or for a name that is not a plain
// identifier, and what the server raises.
std::int64_t next_number(db::Connection& conn, const NextNumberRequest& request);

// Takes the numbering lock of `name` (a table, or a counter's key) until the transaction ends,
// as next_number does before it reads: a routine that must create a counter before numbering
// from it does so under this lock, so two takers never create two. Raises std::logic_error
// outside a transaction.
void lock_numbering(db::Connection& conn, std::string_view name);

// Takes the numbering locks of all `names` in one statement, in the order of their lowercase
// names (the order every batch takes them in, so two batches never wait on each other in a
// circle); each name counts once.
void lock_numberings(db::Connection& conn, const std::vector<std::string>& names);

}  // namespace core
