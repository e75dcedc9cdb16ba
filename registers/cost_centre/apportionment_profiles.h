// The SQL of the saved cost-centre apportionment profiles (`QIX_Centro_Custo_Perfil` and its
// items): listing them, the items of one with their cost centres, a corrected percentage and
// the removal of a profile with its items. Every value enters as a parameter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/recordset.h"

namespace registers::apportionment {

// Profiles as "Perfil" and the id, ordered by name.
db::Recordset open_profiles();
// The items of a profile whose cost centre exists, ordered by the cost centre's name:
// "Classificação", "Centro", "Percentual", Acco_Pkey, cctpi_id.
db::Recordset open_items(std::int64_t profile_id);

// A typed percentage read with two decimals, cut: the right-most "," or "." is the decimal
// mark. Nothing when the text is not a number or the value lies outside 0 to 100.
std::optional<std::string> percentage_of(const std::string& typed);

// Stores a percentage given as a "." number text; rows changed.
std::int64_t update_percentage(std::int64_t item_id, const std::string& percentage);

// Deletes the profile and its items in one transaction.
void delete_profile(std::int64_t profile_id);

}  // namespace registers::apportionment
