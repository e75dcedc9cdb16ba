// The sheets products are made from, as the cost core reads them: which confected (cut to size)
// and assembled products use given products, and their unit costs from their sheets at the
// costs the database holds now.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace products {

// A product key as the maps of this area compare it: trimmed, letter case ignored.
std::string fold_key(std::string_view key);

// Keys of the products whose confection sheet has one of `keys` as its base product or as an
// item, ordered by key.
std::vector<std::string> confected_dependants(db::Connection& conn,
                                              const std::vector<std::string>& keys);
// Keys of the products whose technical sheet has one of `keys` as an item, ordered by key.
std::vector<std::string> mounted_dependants(db::Connection& conn,
                                            const std::vector<std::string>& keys);

// Unit costs by folded key.
using SheetCosts = std::unordered_map<std::string, vb::Currency>;
// An assembled product: the sum over its technical sheet of quantity × size (when above 0) ×
// the item's replacement cost, plus the sheet's added cost. A NULL quantity or cost counts 0.
SheetCosts mount_costs(db::Connection& conn, const std::vector<std::string>& keys);
// A confected product: its base product's replacement cost × the base quantity, length and
// width (each when above 0), plus its items as above, plus the sheet's added cost.
SheetCosts confection_costs(db::Connection& conn, const std::vector<std::string>& keys);

}  // namespace products
