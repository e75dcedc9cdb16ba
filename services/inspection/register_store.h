// What the extinguisher service registers ask of their tables beyond the shared register
// store: whether another record already carries a name.
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace services::inspection {

// True when a row of the register other than `current_key` has the name (compared as the
// database compares texts). Table and columns are the registers' own fixed names.
bool name_taken(db::Connection& c, const std::string& table, const std::string& key_column,
                const std::string& name_column, const std::string& name,
                const std::string& current_key);

}  // namespace services::inspection
