// The CFOP rules of the movement type register: a typed in-state CFOP must begin with the
// prefix of the type's direction ("1." entries, "5." exits), and the out-of-state and foreign
// CFOPs are derived from it (5.102 gives 6.102 and 7.102). The checks read the text as typed,
// untrimmed, so " 5.102" is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace registers {

enum class Direction { None, Entry, Exit };

// A CFOP typed as its four digits ("5102") in the form it is kept and shown ("5.102"); any
// other text unchanged.
std::string dotted_cfop(std::string_view typed);

// The message refusing the typed CFOP, or empty when it may stay: an empty (blank) text or no
// direction chosen always passes.
std::string cfop_prefix_error(std::string_view typed, Direction direction);

// The out-of-state and foreign CFOPs of a typed in-state CFOP; empty when the text is blank or
// no direction is chosen.
std::optional<std::pair<std::string, std::string>> derived_cfops(std::string_view typed,
                                                                 Direction direction);

}  // namespace registers
