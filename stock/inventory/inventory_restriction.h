// The restriction of an inventory process: the product families (of level 1, 2 or 3), the
// manufacturers and the code range that limit the products it counts and posts. It is kept
// as values in the process row and turned into a condition with bound parameters every time
// it is applied; no stored condition text ever reaches a statement.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace stock::inventory {

struct Restriction {
  std::vector<std::string> families_1, families_2, families_3;  // keys; the first list given holds
  std::vector<std::string> manufacturers;
  std::string code_from, code_to;

  bool empty() const;
  // " AND ..." over the aliases p (Product), f3 (FamilyL3) and f2 (FamilyL2), its values
  // appended to `params` and numbered after those already there; "" when unrestricted.
  std::string condition(std::vector<db::Value>& params) const;
};

// The restriction stored in the process row; an unrestricted one when the row has none.
Restriction load_restriction(db::Connection& conn, const std::string& process);

// A text-array parameter holding the keys, for "column = ANY($n::text[])".
db::Value text_array(const std::vector<std::string>& keys);

// The keys of a stored list ("A|B|C"), trimmed, blanks left out.
std::vector<std::string> split_keys(const std::string& list);

}  // namespace stock::inventory
