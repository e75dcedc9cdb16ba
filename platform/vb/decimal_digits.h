// The decimal digits of a double to a number of significant digits, correctly rounded as the
// C library's "%.*e" writes them, without building a text through a formatting library: grids
// turn thousands of Doubles into digits when they format and round them.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

namespace vb {

struct DecimalDigits {
  std::string digits;  // `significant` digits, the first non-zero unless the value is zero
  int exponent = 0;    // the power of ten of the first digit
};

// For a finite x; the sign is left out.
inline DecimalDigits decimal_digits(double x, int significant) {
  char text[64];
  const std::to_chars_result written = std::to_chars(
      text, text + sizeof text, std::fabs(x), std::chars_format::scientific, significant - 1);
  // "d.ddd…e±XX", or "de±XX" for a single digit.
  DecimalDigits d;
  const char* e = text;
  while (e < written.ptr && *e != 'e') ++e;
  d.digits.reserve(static_cast<std::size_t>(significant));
  for (const char* c = text; c < e; ++c)
    if (*c != '.') d.digits += *c;
  const char* at = e + 1;
  const bool negative = at < written.ptr && *at == '-';
  if (at < written.ptr && (*at == '-' || *at == '+')) ++at;
  int exponent = 0;
  std::from_chars(at, written.ptr, exponent);
  d.exponent = negative ? -exponent : exponent;
  return d;
}

}  // namespace vb
