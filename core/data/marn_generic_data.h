// Data access on the session's connection: statements run as written, recordsets opened from
// their parts, single values looked up by key, the table register (`voq_tableinfo`) and files
// moved between disk and binary columns. Statements are PostgreSQL as the prelude extends it;
// values from outside reach them only as parameters or through the quoting routines.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace Marn_Generic {

// ExecuteSQL's option for a statement that returns no rows.
inline constexpr long adExecuteNoRecords = 128;
// No option given.
inline constexpr long adOptionUnspecified = -1;

// Runs one statement (or several separated by ";") on the global connection, inside whatever
// transaction is open there. With adExecuteNoRecords the recordset returned is closed; else it
// holds the rows of a query, standing on the first. The count of records affected goes to
// `records_affected` when given. After a successful run the text becomes
// Session().LastStatement; a failure raises db::Error to the caller and leaves it unchanged.
db::Recordset ExecuteSQL(std::string_view statement, long* records_affected = nullptr,
                         long options = adOptionUnspecified);
// The same with $1, $2 ... bound to `params`.
db::Recordset ExecuteSQL(std::string_view statement, std::span<const db::Value> params,
                         long* records_affected = nullptr, long options = adOptionUnspecified);
db::Recordset ExecuteSQL(std::string_view statement, std::initializer_list<db::Value> params,
                         long* records_affected = nullptr, long options = adOptionUnspecified);

// Runs the statement through ExecuteSQL; true when it affected at least one row. Errors go to
// the caller.
bool ExecuteAffects(std::string_view statement);

// Opens into `rs` "select " fields " from " table, " where " condition when the condition is
// not blank, then a blank and the tail, on `connection` or else the global one. True when it
// holds at least one row (standing on the first). A failure is reported through HandleError
// (message shown, critical): the query runs again when it answers retry (a deadlock victim,
// or the user's choice), else the result is false with `rs` closed. The cursor and lock
// types are those of the client-side recordset whatever is passed; kept for the callers.
bool OpenRecordset(db::Recordset& rs, std::string_view fields, std::string_view table,
                   std::string_view where, std::string_view tail = {}, int cursor_type = 0,
                   int lock_type = 0, db::Connection* connection = nullptr);

// The first column of the first row (in the server's order) of
// "select " field " from " table " where " key_field "=" key " " tail, read through
// OpenRecordset; Empty when there is no row, the value is Null or the query failed. With both
// key field and key value blank there is no condition.
// With `quote` the key enters as a text literal (SqlQuote; a number in "." form, a date as
// 'yyyy-MM-dd hh:mm:ss', Null as ''). Without it the key must be a number (a numeric value, or
// a text of digits with at most one "." or "," decimal mark) or a plain column name (so
// "key_field" compared with itself selects every row); anything else finds no row and never
// reaches the statement.
db::Value LookupValue(std::string_view field, std::string_view table, std::string_view key_field,
                      const db::Value& key_value, std::string_view tail = {},
                      db::Connection* connection = nullptr, bool quote = true);
// A recordset field as the key: its current value.
db::Value LookupValue(std::string_view field, std::string_view table, std::string_view key_field,
                      const db::Field& key_value, std::string_view tail = {},
                      db::Connection* connection = nullptr, bool quote = true);

// The column "tabi_" + attribute of the table's `voq_tableinfo` row (by `tabi_pkey`; for the
// attribute "PKEY" the `tabi_pkey` of the row whose `tabi_alia` is the name), as text; "" when
// there is no row, the value is Null or the attribute is not a plain name. An attribute naming
// no column raises db::Error.
std::string GetTableInfo(std::string_view table, std::string_view attribute);

// Stores the bytes of the file at `path` in the column `field` of the first row of `query` (a
// "SELECT ... FROM <one table> ..." reading that row), on a second connection of its own with
// the session's server, database and login, so the write is committed at once and outside any
// transaction of the global connection. False when the query gives no row or the file cannot
// be read (nothing is written); errors of the connection or the statements reach the caller.
bool SaveFileToDatabase(std::string_view query, std::string_view field, const std::string& path,
                        std::span<const db::Value> params = {});
// Writes the column `field` of the first row of `query` (global connection) to the file at
// `path` through FieldToFile. False when there is no row, the value is Null or writing fails.
bool LoadFileFromDatabase(std::string_view query, std::string_view field, const std::string& path,
                          std::span<const db::Value> params = {});

// Replaces the file at `path` by the field's bytes (a text field: its UTF-8 bytes). False on
// any failure, a Null value included; no message.
bool FieldToFile(const db::Field& field, const std::string& path);
// Reads the whole file at `path` into `field` as bytes, replacing what it held; the caller then
// writes the value (a parameter, or Cls_Record.Fd). False, `field` unchanged, when the file
// cannot be read.
bool FileToField(db::Value& field, const std::string& path);

// The class of the field's type: 2 numbers, 7 dates and times, 11 Boolean, 8 anything else.
int FieldTypeClass(const db::Field& field);

}  // namespace Marn_Generic
