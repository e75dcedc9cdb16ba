// How the list searches match a typed text: through the parameter of a LIKE, accent- and
// case-blind on both sides (voq_unaccent, which the expression indexes of the searched columns
// serve). "%" and "_" typed keep their wildcard meaning; a backslash stands for itself.
#pragma once

#include <string>

namespace forms::search {

// The typed text as part of a LIKE pattern bound as a parameter.
std::string like_prefix(const std::string& typed);

// The condition matching `column` against parameter $n; the caller binds the pattern with its
// own wildcards (like_prefix of the text, "%" appended, and one before it for "anywhere").
std::string unaccent_like(const std::string& column, int parameter);

// The condition matching `column` against the bound filter $n anywhere in the text, accents and
// case set aside; the filter's "%" and "_" keep their wildcard meaning, a backslash is literal.
std::string contains_filter(const std::string& column, int parameter);
// The value bound for that condition.
std::string contains_pattern(const std::string& typed);

}  // namespace forms::search
