// Cls_Record: builds the text of one INSERT or UPDATE at a time from typed field values; it
// executes nothing (callers run SQL() through Marn_Generic.ExecuteSQL). AddNew or Edit begins
// a statement, Fd adds one field, CreateSQL completes it into SQL(); then a new AddNew or Edit
// is needed. Every value is written as a literal the server reads back as that value; only
// the raw kind passes text unchanged, for server expressions such as "GETDATE()" or "NULL".
//
// Errors are vb::RuntimeError with the source "Cls_Record": 800 a field or CreateSQL without a
// begun statement, 801 SQL written, 802 a date while DatabaseType is neither 1 nor 2, 13 a
// number or date kind given a value that does not read as one.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/db/recordset.h"
#include "platform/db/value.h"

class Cls_Record {
 public:
  // Kinds of Fd, as the callers pass them.
  enum FieldKind : int {
    kOwnType = -1,  // decided by the value
    kRawSql = -2,   // any code not listed writes the value's text unchanged
    kSmallInt = 2,  // 2 to 6: numbers
    kLong = 3,
    kSingle = 4,
    kDouble = 5,
    kCurrency = 6,
    kDate = 7,
    kText = 8,
    kBoolean = 11,
  };
  // DatabaseType values: how dates are delimited.
  enum DateDialect : int { kNoDialect = -1, kHashDates = 1, kQuotedDates = 2 };

  enum ErrorNumber : long {
    kNoStatement = 800,
    kReadOnly = 801,
    kNoDatabaseType = 802,
  };

  // 2 writes dates 'yyyy-MM-dd hh:mm:ss', 1 #yyyy-MM-dd hh:mm:ss#; a new object holds -1.
  void DatabaseType(int type) { database_type_ = type; }
  int DatabaseType() const { return database_type_; }

  // "INSERT INTO " table " (" ...; forgets any statement begun before.
  void AddNew(std::string_view table);
  // "UPDATE " table " SET " ... followed by a blank and `where_clause`, written whole with its
  // WHERE; forgets any statement begun before.
  void Edit(std::string_view table, std::string_view where_clause);
  // One key column and the value it must hold, for the Edit that writes the WHERE itself.
  using KeyColumn = std::pair<std::string_view, db::Value>;
  // "UPDATE " table " SET " ... " WHERE a = 'x' AND b = 2": the key values are written as
  // literals of their own type (a Null key as IS NULL), so a key never changes the statement.
  // No key column raises 800: an UPDATE of every row is never meant.
  void Edit(std::string_view table, std::initializer_list<KeyColumn> keys);

  // Adds the trimmed field name and the value as a literal of `kind`:
  // - 11: 1 or 0 (Null 0; a number is true when not 0; "1"/"0" and "True"/"False" texts);
  // - 2 to 6: a number with "." as the decimal mark, read as SqlNumber reads it, at least three
  //   decimals and never fewer than the value has, so no digit is lost (Null 0, Empty or blank
  //   0.000); a text that is not a number raises 13;
  // - 7: 'yyyy-MM-dd hh:mm:ss' in the DatabaseType's delimiters (Null NULL; Empty or a blank
  //   text the empty date 1900-01-01; a text read as CDate reads it, else 13);
  // - 8: the text cut to `max_length` characters when above 0, then quoted (Null NULL);
  // - -1: by the value's kind (bytes as a bytea literal, Null and Empty NULL);
  // - any other code: a text unchanged, Null as NULL, other values as their SQL literal.
  void Fd(std::string_view field, const db::Value& value, int kind = kOwnType, int max_length = 0);
  // A recordset field: its current value.
  void Fd(std::string_view field, const db::Field& value, int kind = kOwnType, int max_length = 0);

  // Completes the statement into SQL(): "INSERT INTO t (a, b) VALUES (1, 'x')" or
  // "UPDATE t SET a=1, b='x' WHERE ...". Raises 800 when none was begun.
  void CreateSQL();

  // The statement last completed; "" after AddNew or Edit until CreateSQL.
  const std::string& SQL() const { return sql_; }
  // SQL is read-only: raises 801.
  [[noreturn]] void SQL(std::string_view text);

  // Fields added since the statement was begun.
  int FieldCount() const { return field_count_; }

 private:
  enum class Mode { None, Insert, Update };

  std::string literal(std::string_view field, const db::Value& value, int kind,
                      int max_length) const;
  std::string date_literal(std::string_view field, const db::Value& value) const;

  int database_type_ = kNoDialect;
  Mode mode_ = Mode::None;
  std::string table_;
  std::string where_;
  std::string names_;   // "a, b" (insert) or "a=1, b='x'" (update)
  std::string values_;  // "1, 'x'" (insert)
  int field_count_ = 0;
  std::string sql_;
};
