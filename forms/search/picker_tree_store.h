// What the tree pickers read: cost centres and cash-flow accounts with their groups (group key,
// group description, member key, member description, ordered by group then member) and the
// three levels of the product families. An empty filter lists every row; otherwise the member
// (or level-3) description must contain it.
#pragma once

#include <string>

#include "platform/db/recordset.h"

namespace forms::search {

// Every cost centre with its group.
db::Recordset cost_centres_by_group(const std::string& filter);

// The active cash-flow accounts with their group; nature 1 keeps the "D" accounts, 2 the "I"
// ones, any other every account.
db::Recordset cash_flows_by_group(const std::string& filter, int nature);

// fal1_code, fal1_desc, fal2_code, fal2_desc, fal3_code, fal3_desc of every family but "99",
// ordered by description and code level by level.
db::Recordset family_levels(const std::string& filter);

}  // namespace forms::search
