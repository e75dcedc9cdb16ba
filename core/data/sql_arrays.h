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

}  // namespace core
