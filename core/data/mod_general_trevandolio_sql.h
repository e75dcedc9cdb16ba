// Texts inside SQL literals and LIKE patterns, and the GUID test.
#pragma once

#include <string>
#include <string_view>

namespace mod_General_Trevandolio {

// The text with every single quote doubled, to stand between single quotes in a statement or
// a report formula; nothing else changes, except that a text that is exactly a GUID in braces
// gives the bare upper-case GUID, the form keys are stored in (as every literal and parameter
// of the data layer writes it). Never fails.
std::string SqlQuote(std::string_view text);

// The text as an accent-blind LIKE pattern for our server: lower case without accents (as the
// prelude's voq_unaccent folds), "ÿ" as a blank, a backslash doubled so that LIKE reads it as
// itself; quotes and the wildcards % and _ pass unchanged (callers add "%" and pass text whose
// quotes are already doubled). Compare it with the folded column:
//   "voq_unaccent(cust_desc) LIKE '" + AccentInsensitivePattern(SqlQuote(text)) + "%'"
// finds "JOSÉ" for "jose".
std::string AccentInsensitivePattern(std::string_view text);

// The whole condition: "voq_unaccent(<column>) LIKE voq_unaccent('<pattern>')", the pattern
// folded and quoted here (its quotes must not be doubled yet; % and _ keep their meaning).
// `column` is written as given.
std::string accent_blind_like(std::string_view column, std::string_view pattern);

// The text as the literal part of a LIKE pattern written with ESCAPE '\': the backslash and
// the wildcards % and _ each preceded by a backslash, so that typed "%" and "_" match themselves.
// Bind the result (with the caller's own "%" around it) as a parameter:
//   "vivi_docu_numb LIKE '%' || $1 ESCAPE '\'" with LikeLiteral(typed)
std::string LikeLiteral(std::string_view text);

// True when the text has 36 characters, "-" at positions 9, 14, 19 and 24 and a digit or a
// letter A to F (either case) everywhere else.
bool IsGuid(std::string_view text);

}  // namespace mod_General_Trevandolio
