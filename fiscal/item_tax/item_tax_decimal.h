// TaxDecimal: the exact decimal in which the item tax rules compute, with ten decimals held in a
// 128-bit count. Rates come in as doubles and enter through their text of 15 significant digits
// (3.333 is 3.333, never 3.33299999...), amounts come in as Currency, and products and
// quotients keep ten decimals (halves to even), so "base x rate / 100" is exact to the cent
// before the rounding rule a tax names is applied. A division by zero raises run-time error 11
// and a result out of range raises error 6, never a wrong number.
#pragma once

#include <string>

#include "platform/vb/currency.h"

namespace fiscal {

class TaxDecimal {
 public:
  static constexpr int kDecimals = 10;

  constexpr TaxDecimal() = default;
  TaxDecimal(int units);            // NOLINT: whole numbers read naturally in the rules (100 - x)
  TaxDecimal(vb::Currency amount);  // NOLINT
  // A double through its text of 15 significant digits; not finite raises error 6.
  static TaxDecimal from_double(double value);

  double to_double() const;
  // To money: four decimals, halves to even.
  vb::Currency to_currency() const;
  // Two-place rounding, halves away from zero.
  TaxDecimal round2() const;
  // Two-place rounding, halves to even.
  TaxDecimal round2_even() const;
  std::string to_string() const;

  TaxDecimal operator-() const;
  TaxDecimal operator+(TaxDecimal o) const;
  TaxDecimal operator-(TaxDecimal o) const;
  TaxDecimal operator*(TaxDecimal o) const;
  TaxDecimal operator/(TaxDecimal o) const;
  TaxDecimal& operator+=(TaxDecimal o) { return *this = *this + o; }
  TaxDecimal& operator-=(TaxDecimal o) { return *this = *this - o; }

  bool is_zero() const { return raw_ == 0; }
  friend bool operator==(TaxDecimal a, TaxDecimal b) { return a.raw_ == b.raw_; }
  friend auto operator<=>(TaxDecimal a, TaxDecimal b) { return a.raw_ <=> b.raw_; }

 private:
  __int128 raw_ = 0;
};

}  // namespace fiscal
