// How the cash screens read and show amounts: a typed amount is taken with two decimals, the
// rest cut, and shown in the standard format (1.234,50); and how their prints quote a value.
#pragma once

#include <optional>
#include <string>

#include "platform/vb/currency.h"

namespace sales::cash_desk {

// The amount typed or shown; none when the text is no number (an empty text reads 0).
std::optional<vb::Currency> typed_amount(const std::string& text);
// The amount, or 0 when the text is no number.
vb::Currency amount_or_zero(const std::string& text);
std::string standard(vb::Currency value);
std::string currency_text(vb::Currency value);
// A value placed inside a report formula's quotes: without braces, its quotes doubled.
std::string formula_text(const std::string& value);

}  // namespace sales::cash_desk
