// The generic search of any code table: the dialog frmSearch on a table, the column matched and
// the column returned. Other areas pick a value through it (the settings editor's look-up
// fields among them).
#pragma once

#include <string>

#include "forms/search/generic_search_request.h"

namespace forms::search {

// Shows the dialog modally; the chosen row's return value, trimmed, or "" when nothing was
// chosen.
std::string show(const GenericSearch& search);

// The search of `table` matching `search_field` and returning `return_field`, under the caption
// when it is not empty; the chosen key or "".
std::string show_generic(const std::string& table, const std::string& search_field,
                         const std::string& return_field, const std::string& caption = {});

}  // namespace forms::search
