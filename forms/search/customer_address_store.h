// The customer address search's read: the grid's statement of a customer's delivery addresses
// (its registered addresses and the customer's own delivery address) that match the typed
// text in a column. The customer key and the typed text are parameters; the column comes
// from the program's own list of search modes.
#pragma once

#include <string>
#include <vector>

#include "platform/db/value.h"

namespace forms::search::customer_address {

// The statement, with its parameters in `params`: $1 the customer key, $2 the pattern.
std::string addresses_statement(const std::string& customer_key, const std::string& column,
                                const std::string& typed, std::vector<db::Value>& params);

}  // namespace forms::search::customer_address
