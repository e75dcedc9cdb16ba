// The text of an SQL literal, trimmed.
#pragma once

#include <string>
#include <string_view>

namespace Voq_Proc {

// The text without leading and trailing blanks, with every single quote doubled (as SqlQuote
// writes it), to stand between single quotes in a statement.
std::string SqlText(std::string_view text);

}  // namespace Voq_Proc
