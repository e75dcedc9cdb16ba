// Voq_Proc's text and number helpers: whether a text reads as a number, rounding for display
// and storage, codes filled with zeros, texts fitted to a column width, and the first value
// that is not Null. Widths count characters, not bytes, so accented text lines up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace Voq_Proc {

// True when the value reads as a number under the regional settings (what CDbl accepts):
// "1.234,5" with the decimal comma. The empty text, Null and Empty are no number. Never
// raises.
bool IsNumber(const db::Value& text);

// The value rounded to `decimals` places, halves away from zero (as a number written with
// that many decimals), whatever the regional decimal separator. Negative decimals raise
// run-time error 5.
double RoundValue(double value, int decimals);

// The trimmed text filled with "0" up to `width` characters: in front for side 1 (0 counts as
// 1), behind for any other side. A trimmed text of the width or longer comes back whole.
std::string ZeroFill(std::string_view text, int width, int side = 1);

// The text fitted to exactly `width` characters: cut to its first `width` characters, or
// filled with blanks behind it for side 1 and in front of it for any other side.
std::string PadText(std::string_view text, int width, int side);

// The first of the values that is not Null (missing optional ones are skipped); Null when
// all are Null.
db::Value Coalesce(const db::Value& first, const db::Value& second,
                   const std::optional<db::Value>& third = std::nullopt,
                   const std::optional<db::Value>& fourth = std::nullopt,
                   const std::optional<db::Value>& fifth = std::nullopt);

}  // namespace Voq_Proc
