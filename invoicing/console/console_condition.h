// What the invoice console's filters hand to its queries.
#pragma once

#include <string>
#include <vector>

#include "platform/db/value.h"

namespace invoicing {

// A condition of the console's filters: SQL text (no WHERE, "" when nothing filters) whose
// $1, $2 ... stand for `params` in order.
struct ConsoleCondition {
  std::string text;
  std::vector<db::Value> params;
};

// The sellers a restricted seller may see. `active` with no keys lets no document through.
struct SellerRestriction {
  bool active = false;
  std::vector<std::string> keys;
};

}  // namespace invoicing
