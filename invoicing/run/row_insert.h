// One INSERT built column by column, every value a parameter; a column may instead take an SQL
// expression written by the program (GETDATE(), NULL). RowsInsert writes many rows of the same
// columns in as few statements as the client library's parameter limit allows.
#pragma once

#include <algorithm>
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

class RowsInsert {
 public:
  RowsInsert(std::string table, std::vector<std::string> columns)
      : table_(std::move(table)), columns_(std::move(columns)) {}

  // One row, its values in the order of the columns.
  void add(std::vector<db::Value> row) { rows_.push_back(std::move(row)); }
  std::size_t size() const { return rows_.size(); }

  void execute(db::Connection& conn) const {
    if (rows_.empty() || columns_.empty()) return;
    std::string cols;
    for (const std::string& c : columns_) cols += (cols.empty() ? "" : ", ") + c;
    // libpq refuses a parameter description longer than 30,000 bytes (4 bytes a parameter).
    const std::size_t per_statement = std::max<std::size_t>(1, 7000 / columns_.size());
    for (std::size_t first = 0; first < rows_.size(); first += per_statement) {
      const std::size_t last = std::min(rows_.size(), first + per_statement);
      std::string values;
      std::vector<db::Value> params;
      params.reserve((last - first) * columns_.size());
      for (std::size_t r = first; r < last; ++r) {
        values += r == first ? "(" : ", (";
        for (std::size_t c = 0; c < columns_.size(); ++c) {
          params.push_back(rows_[r].at(c));
          values += (c ? ", $" : "$") + std::to_string(params.size());
        }
        values += ")";
      }
      conn.execute("INSERT INTO " + table_ + " (" + cols + ") VALUES " + values,
                   std::span<const db::Value>(params));
    }
  }

 private:
  std::string table_;
  std::vector<std::string> columns_;
  std::vector<std::vector<db::Value>> rows_;
};

}  // namespace invoicing
