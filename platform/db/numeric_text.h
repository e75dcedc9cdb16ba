// The texts a list shows of a numeric column's value, written straight from the server's
// decimal text (Recordset::numeric_text): no Value, no Currency, and nothing allocated once
// `out` has room. Each gives exactly the text the runtime writes of the value the recordset
// reads from that text; a text beyond what is written directly (more than fourteen whole
// digits, more than four decimals that are not zeros, NaN) is read and written through the
// runtime's own routines.
#pragma once

#include <string>
#include <string_view>

namespace db {

// vb::FormatStandard of the value: "#,##0.00" in the regional separators, the hundredths
// rounded half away from zero, a minus sign only when something is left after the rounding.
std::string_view numeric_standard_text(std::string_view numeric, std::string& out);

// The value's own text (Value::text_or_empty): its decimals without trailing zeros, after the
// regional decimal separator, no thousands separator.
std::string_view numeric_plain_text(std::string_view numeric, std::string& out);

}  // namespace db
