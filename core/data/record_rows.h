// RecordRows: many rows of one table written by one statement, as Cls_Record writes one: every
// row gives the same columns in the same order, and each column's values go to the server as
// one bound array, so the statement text depends only on the table and its columns and is
// prepared once per connection. Values are read as Cls_Record's kinds read them: a number by
// SqlNumber's text with at least three decimals (Null 0, Empty or blank 0.000), a text as it
// stands (Null NULL), and a NULL of either kind where the row says so.
//
// Errors: vb::RuntimeError 800 (source "RecordRows") for a row whose columns differ from the
// first row's, or a value before the first row; 13 for a number column given a text that is no
// number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace db {
class Connection;
}

namespace core {

// A value written as a number literal of Cls_Record: Null 0, Empty or a blank text 0.000, else
// SqlNumber's text with at least three decimals and never fewer than the value has; nullopt for
// a text that is no number.
std::optional<std::string> number_literal(const db::Value& value);

class RecordRows {
 public:
  // `key_column` names the rows of an update; its values are of `key_type`.
  RecordRows(std::string table, std::string key_column = {}, std::string key_type = "citext");

  // Begins a row; the key is used only by update().
  void row(const db::Value& key = db::Value());
  // Cls_Record::kCurrency / kDouble / kLong: the value as a number.
  void number(std::string_view column, const db::Value& value);
  // Cls_Record::kText: the value's text, NULL for Null.
  void text(std::string_view column, const db::Value& value);
  // A NULL in a number or a text column (Cls_Record's raw "NULL").
  void null_number(std::string_view column);
  void null_text(std::string_view column);

  bool empty() const { return rows_ == 0; }
  // UPDATE table SET each column WHERE key_column is the row's key, all rows at once; the rows
  // affected. Nothing is sent without rows.
  std::int64_t update(db::Connection& connection) const;
  // INSERT INTO table (columns) of every row at once; the rows inserted.
  std::int64_t insert(db::Connection& connection) const;

 private:
  struct Column {
    std::string name;
    bool number = false;
    std::string values;  // the array literal's elements so far, "," between them
  };
  // Raises 800 when the last row gave fewer columns than the first.
  void check_complete() const;
  void add(std::string_view column, bool number, const std::optional<std::string>& element);
  // The bound arrays, the keys' first when `with_key`.
  std::vector<db::Value> arrays(bool with_key) const;
  // "unnest($1::text::citext[], $2::text::numeric[], ...) AS r (voq_row_key, c1, ...)".
  std::string unnest(bool with_key) const;

  std::string table_;
  std::string key_column_;
  std::string key_type_;
  std::string keys_;
  std::vector<Column> columns_;
  std::size_t rows_ = 0;
  std::size_t at_ = 0;  // the column the current row gives next
};

}  // namespace core
