// The field kinds of the export layouts: trimmed texts cut to a length, fixed-width texts,
// digits only, zero-filled numbers, amounts through a display mask in the workstation's
// regional conventions, and pipe-separated records whose texts can never add a field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/variant.h"

namespace exports::layout {

// The field's text trimmed of blanks; NULL gives "".
std::string text(const db::Recordset& rs, const char* field);
// At most the first `n` characters.
std::string first(std::string_view text, long n);
// Left-aligned in exactly `n` characters: blanks added on the right, cut when longer.
std::string fixed(std::string_view text, long n);
// The characters 0 to 9 alone, in their order.
std::string digits(std::string_view text);
// Zeros on the left up to `n` characters; a longer value stays whole.
std::string zero_fill(std::string_view text, int n);
// The value through a numeric mask ("#0.00"); NULL or empty counts as 0.
std::string amount(const vb::Variant& value, std::string_view mask);
std::string amount(const db::Recordset& rs, const char* field, std::string_view mask);
// The value as a number; NULL or empty counts as 0.
double number(const db::Recordset& rs, const char* field);
// The date through a date mask; NULL gives "".
std::string date(const db::Recordset& rs, const char* field, std::string_view mask);

// The fields joined by "|"; a "|" inside a field becomes a blank, so no text adds a field.
std::string pipe_record(const std::vector<std::string>& fields);

}  // namespace exports::layout
