// Currency: an exact fixed-point amount with four decimals, held as a 64-bit count of
// ten-thousandths, the range of the money columns' values (numeric(19,4)) the forms work with.
// Arithmetic never goes through binary floating point, so sums are right to the cent, and a
// result outside the 64-bit range raises run-time error 6 (Overflow) instead of wrapping.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;
  // From a whole number of units (10 -> 10.0000); Overflow beyond the range.
  static Currency from_units(std::int64_t units);
  // From the raw count of ten-thousandths (12345 -> 1.2345).
  static constexpr Currency from_raw(std::int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  // From a double, rounded to four decimals with halves to even (as CCur does); overflow raises
  // run-time error 6.
  static Currency from_double(double value);
  // From a decimal text with "." as the decimal mark ("-1234.5678"); nullopt when it is not one.
  // Further decimals round half to even, exactly, without passing through a double.
  static std::optional<Currency> parse(std::string_view text);

  constexpr std::int64_t raw() const { return raw_; }
  double to_double() const { return static_cast<double>(raw_) / kScale; }
  // Canonical text with "." and no thousands mark, trailing zeros of the decimals dropped
  // ("12.5", "-3", "0.0001").
  std::string to_string() const;
  // Fixed text with exactly `decimals` decimals (0..4), rounded half to even, "." as mark.
  std::string to_fixed(int decimals) const;

  Currency operator-() const;
  Currency operator+(Currency o) const;
  Currency operator-(Currency o) const;
  // Products and quotients round half to even to four decimals.
  Currency operator*(Currency o) const;
  Currency operator/(Currency o) const;
  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }

  constexpr auto operator<=>(const Currency&) const = default;

 private:
  std::int64_t raw_ = 0;
};

}  // namespace vb
