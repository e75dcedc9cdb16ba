// The search the settings editor's look-up fields open: the cash-flow tree of the field's nature
// or the generic search on the field's table. The program and the tests call
// install_lookup_search() once at start, after the session is set up.
#pragma once

#include <string>

#include "shell/screens/settings_pages/settings_lookup.h"

namespace forms::search {

// Sets the session's look-up search (shell::set_lookup_search) to run_lookup_request.
void install_lookup_search();
// One request: the chosen record's key, or "" when the user chose nothing.
std::string run_lookup_request(const shell::LookupSearchRequest& request);

}  // namespace forms::search
