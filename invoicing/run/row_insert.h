// One INSERT built column by column, every value a parameter; a column may instead take an SQL
// expression written by the program (GETDATE(), NULL).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace invoicing {

class RowInsert {
 public:
  explicit RowInsert(std::string table) : table_(std::move(table)) {}

  RowInsert& set(const std::string& column, db::Value value) {
    params_.push_back(std::move(value));
    columns_.push_back(column);
    values_.push_back("$" + std::to_string(params_.size()));
    return *this;
  }
  // A text column: empty text is stored as NULL.
  RowInsert& key(const std::string& column, const std::string& value) {
    return value.empty() ? expression(column, "NULL") : set(column, db::Value(value));
  }
  RowInsert& expression(const std::string& column, const std::string& sql) {
    columns_.push_back(column);
    values_.push_back(sql);
    return *this;
  }
  void execute(db::Connection& conn) const {
    std::string cols, vals;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i) {
        cols += ", ";
        vals += ", ";
      }
      cols += columns_[i];
      vals += values_[i];
    }
    conn.execute("INSERT INTO " + table_ + " (" + cols + ") VALUES (" + vals + ")",
                 std::span<const db::Value>(params_));
  }

 private:
  std::string table_;
  std::vector<std::string> columns_, values_;
  std::vector<db::Value> params_;
};

}  // namespace invoicing
