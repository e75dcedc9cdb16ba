#include "platform/vb/currency.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/vb/error.h"
#include "platform/vb/rounding.h"

namespace vb {

namespace {

using Wide = __int128;

std::int64_t checked(Wide v) {
  if (v > INT64_MAX || v < INT64_MIN) raise(kOverflow);
  return static_cast<std::int64_t>(v);
}

// n / d rounded half to even (d != 0).
Wide divide_half_even(Wide n, Wide d) {
  if (d < 0) n = -n, d = -d;
  Wide q = n / d;
  Wide r = n % d;
  if (r < 0) r = -r;
  if (2 * r > d || (2 * r == d && q % 2 != 0)) q += n < 0 ? -1 : 1;
  return q;
}

}  // namespace

// The double is read on its decimal text of 15 significant digits, as it is shown to the user,
// or 17 when the whole part is so large that 15 digits would drop decimals the double still holds.
Currency Currency::from_double(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.3e14) raise(kOverflow);
  // A whole number is its own decimal text: no digits to make (quantities, rates, prices).
  if (value == std::trunc(value) && std::fabs(value) < 9e14)
    return from_raw(static_cast<std::int64_t>(value) * 10000);
  const int digits = std::fabs(value) >= 1e11 ? 17 : 15;
  auto raw = scale_to_integer(value, 4, RoundingRule::HalfEven, digits);
  if (!raw) raise(kOverflow);
  return from_raw(*raw);
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether the decimals beyond the fourth make the count round up, half to even.
bool rounds_up(std::string_view rest, bool odd) {
  if (rest.empty()) return false;
  const bool above =
      rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
  return above || (rest[0] == '5' && odd);
}

}  // namespace

std::optional<Currency> Currency::parse(std::string_view text) {
  // The usual text, up to 14 whole digits, is read in 64 bits: its count cannot overflow.
  {
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t whole_start = i;
    std::uint64_t whole = 0;
    while (i < n && i - whole_start < 14 && is_digit(text[i]))
      whole = whole * 10 + (text[i++] - '0');
    if (i == n || !is_digit(text[i])) {
      const std::size_t whole_digits = i - whole_start;
      std::uint64_t fraction = 0;
      std::size_t fraction_digits = 0;
      std::string_view rest;
      if (i < n && text[i] == '.') {
        const std::size_t start = ++i;
        while (i < n && is_digit(text[i])) {
          if (i - start < 4) fraction = fraction * 10 + (text[i] - '0');
          ++i;
        }
        fraction_digits = i - start;
        if (fraction_digits > 4) rest = text.substr(start + 4, fraction_digits - 4);
      }
      if (i != n || whole_digits + fraction_digits == 0) return std::nullopt;
      for (std::size_t k = fraction_digits; k < 4; ++k) fraction *= 10;
      std::uint64_t raw = whole * kScale + fraction;
      if (rounds_up(rest, raw % 2 != 0)) ++raw;
      const auto magnitude = static_cast<std::int64_t>(raw);
      return from_raw(negative ? -magnitude : magnitude);
    }
  }
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  Wide whole = 0;
  int whole_digits = 0;
  const std::size_t whole_start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  whole_digits = static_cast<int>(i - whole_start);
  if (whole_digits <= 18) {
    // Within 64 bits whatever the digits: the usual amount is read without wide arithmetic.
    std::uint64_t narrow = 0;
    for (std::size_t k = whole_start; k < i; ++k) narrow = narrow * 10 + (text[k] - '0');
    whole = narrow;
  } else {
    for (std::size_t k = whole_start; k < i; ++k) {
      whole = whole * 10 + (text[k] - '0');
      if (whole > Wide(INT64_MAX)) raise(kOverflow);
    }
  }
  Wide fraction = 0;
  int fraction_digits = 0;
  std::string_view rest;
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    const std::string_view decimals = text.substr(start, i - start);
    fraction_digits = static_cast<int>(decimals.size());
    for (std::size_t k = 0; k < 4; ++k)
      fraction = fraction * 10 + (k < decimals.size() ? decimals[k] - '0' : 0);
    if (decimals.size() > 4) rest = decimals.substr(4);
  }
  if (i != text.size() || whole_digits + fraction_digits == 0) return std::nullopt;
  Wide raw = whole * kScale + fraction;
  if (rounds_up(rest, raw % 2 != 0)) ++raw;
  return from_raw(checked(negative ? -raw : raw));
}

std::string Currency::to_string() const {
  // to_fixed(4) without its trailing zeros, written directly: lists show thousands of these.
  const std::uint64_t magnitude =
      raw_ < 0 ? 0 - static_cast<std::uint64_t>(raw_) : static_cast<std::uint64_t>(raw_);
  char buffer[32];
  char* at = buffer;
  if (raw_ < 0) *at++ = '-';
  at = std::to_chars(at, buffer + sizeof buffer, magnitude / kScale).ptr;
  std::uint64_t fraction = magnitude % kScale;
  if (fraction != 0) {
    char digits[4];
    for (int k = 3; k >= 0; --k, fraction /= 10) digits[k] = static_cast<char>('0' + fraction % 10);
    int shown = 4;
    while (digits[shown - 1] == '0') --shown;
    *at++ = '.';
    for (int k = 0; k < shown; ++k) *at++ = digits[k];
  }
  return std::string(buffer, at);
}

std::string Currency::to_fixed(int decimals) const {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  // Rounded in 128 bits: the text of the largest amount to fewer decimals lies beyond 64 bits.
  Wide unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  const Wide rounded = divide_half_even(raw_, unit) * unit;
  const Wide magnitude = rounded < 0 ? -rounded : rounded;
  const auto whole = static_cast<std::uint64_t>(magnitude / kScale);
  const auto fraction = static_cast<std::uint64_t>(magnitude % kScale);
  std::string text = fmt::format("{}{}", rounded < 0 ? "-" : "", whole);
  if (decimals > 0) {
    const std::string four = fmt::format("{:04}", fraction);
    text += '.';
    text += four.substr(0, decimals);
  }
  return text;
}

Currency Currency::from_units(std::int64_t units) {
  return from_raw(checked(Wide(units) * kScale));
}

Currency Currency::operator-() const { return from_raw(checked(-Wide(raw_))); }

Currency Currency::operator+(Currency o) const { return from_raw(checked(Wide(raw_) + o.raw_)); }

Currency Currency::operator-(Currency o) const { return from_raw(checked(Wide(raw_) - o.raw_)); }

Currency Currency::operator*(Currency o) const {
  return from_raw(checked(divide_half_even(Wide(raw_) * o.raw_, kScale)));
}

Currency Currency::operator/(Currency o) const {
  if (o.raw_ == 0) raise(kDivisionByZero);
  return from_raw(checked(divide_half_even(Wide(raw_) * kScale, o.raw_)));
}

}  // namespace vb
