// The numbers typed into the production registers' boxes (times in minutes, hour costs, crews):
// the right-most "," or "." is the decimal mark, and decimals beyond two are cut, never rounded.
#pragma once

#include <optional>
#include <string>

#include "platform/vb/currency.h"

namespace production::routings {

// The typed number cut to two decimals; nullopt for a text that is no number. Blank is 0.
std::optional<vb::Currency> typed_number(const std::string& text);
// The same, with 0 for a text that is no number.
vb::Currency typed_number_or_zero(const std::string& text);

}  // namespace production::routings
