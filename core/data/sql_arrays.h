// Lists bound as one parameter: a PostgreSQL array literal of texts, so that a statement takes
// "= ANY($1::text[])" instead of a list pasted into its text.
#pragma once

#include <string>
#include <vector>

namespace core {

// {"a","b"}: every element quoted, its quotes and backslashes escaped.
inline std::string text_array(const std::vector<std::string>& values) {
  std::string out = "{";
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += i ? ",\"" : "\"";
    for (char c : values[i]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + "}";
}

// The VALUES rows of a multi-row INSERT, `columns` parameters each, numbered from $1:
// "($1, $2), ($3, $4)".
inline std::string value_rows(std::size_t rows, std::size_t columns) {
  std::string sql;
  for (std::size_t r = 0; r < rows; ++r) {
    sql += r == 0 ? "(" : ", (";
    for (std::size_t c = 0; c < columns; ++c)
      sql += (c == 0 ? "$" : ", $") + std::to_string(r * columns + c + 1);
    sql += ")";
  }
  return sql;
}

}  // namespace core
