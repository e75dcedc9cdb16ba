// The city search's reads: the states of the home country for the state filter, the grid's
// statement of the cities that match the typed text, and a city's state abbreviation. The
// typed text and the chosen state are bound as parameters; the extra condition comes from the
// calling program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace forms::search::city {

// stap_desc, stap_alia and stap_ibge_code of the home country's states (not 'EX'), by name.
db::Recordset load_states();

// The grid's statement, with its parameters in `params` (the pattern first, then the state's
// IBGE code when `uf_code` holds one). `where` is the caller's extra condition, or "".
std::string cities_statement(const std::string& typed, const std::string& where,
                             const std::optional<std::string>& uf_code,
                             std::vector<db::Value>& params);

// city_uf of the city whose IBGE code is `code`, trimmed; "" when there is none.
std::string uf_of_city(const std::string& code);

}  // namespace forms::search::city
