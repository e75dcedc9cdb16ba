// The field kinds of the accounting-entry files: zero-filled codes that must fit their width
// (a longer one would move every later field, so it is refused with a Portuguese message),
// amounts with a point or in cents, dates read from "yyyy-MM-dd", and texts filled with
// blanks and cut at their width.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/vb/datetime.h"

namespace exports::entries {

// Zeros on the left up to `width`; raises vb::RuntimeError 5 naming `what` when longer.
std::string zeros(std::string_view text, int width, std::string_view what);
// Blanks on the right up to `width`, cut at it.
std::string blanks(std::string_view text, int width);
// The amount with two decimals and "." (1234.567 gives 1234.57); negative amounts refused.
std::string amount_point(double value);
// The amount in cents (1234.5 gives 123450); negative amounts refused.
std::string amount_cents(double value);
// A "yyyy-MM-dd" text (a time may follow) as a date; raises 5 when it is none.
vb::DateTime entry_date(std::string_view text);
// The folder and the file name joined.
std::string in_folder(const std::string& folder, const std::string& name);

}  // namespace exports::entries
