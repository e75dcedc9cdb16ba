// The parameters of the centre's statements, numbered as they are added, and the conditions
// they join: every value from the screens enters as a parameter, never as SQL text.
#pragma once

#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

struct SqlParams {
  std::string sql;  // " WHERE a AND b", as the conditions were added
  std::vector<db::Value> params;

  std::string next(db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  }
  void add(const std::string& condition) { sql += (sql.empty() ? " WHERE " : " AND ") + condition; }
  // One parameter holding every key, matched case-insensitively as the key columns are.
  std::string any_of(const std::vector<std::string>& keys) {
    return "ANY(string_to_array(" + next(db::Value(vb::Join(keys, "\x1f"))) +
           "::text, chr(31))::citext[])";
  }
};

}  // namespace analytics::sales_centre
