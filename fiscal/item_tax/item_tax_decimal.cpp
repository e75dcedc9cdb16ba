#include "fiscal/item_tax/item_tax_decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/vb/error.h"

namespace fiscal {
namespace {

using i128 = __int128;

constexpr i128 pow10(int n) {
  i128 r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}
constexpr i128 kOne = pow10(TaxDecimal::kDecimals);
// Beyond 10^27 units the products of two amounts could no longer be formed exactly.
constexpr i128 kLimit = pow10(27) * kOne;

[[noreturn]] void overflow() { throw vb::RuntimeError(vb::kOverflow, "Estouro de capacidade"); }

i128 checked(i128 v) {
  if (v > kLimit || v < -kLimit) overflow();
  return v;
}

// n / d with halves away from zero or to even.
i128 divide(i128 n, i128 d, bool half_even) {
  if (d == 0) throw vb::RuntimeError(vb::kDivisionByZero, "Divisão por zero");
  const bool negative = (n < 0) != (d < 0);
  const i128 an = n < 0 ? -n : n;
  const i128 ad = d < 0 ? -d : d;
  i128 q = an / ad;
  const i128 r = an % ad;
  const i128 twice = r * 2;
  if (twice > ad || (twice == ad && (!half_even || (q % 2) != 0))) ++q;
  return negative ? -q : q;
}

}  // namespace

TaxDecimal::TaxDecimal(int units) : raw_(static_cast<i128>(units) * kOne) {}

TaxDecimal::TaxDecimal(vb::Currency amount)
    : raw_(static_cast<i128>(amount.raw()) * pow10(kDecimals - 4)) {}

TaxDecimal TaxDecimal::from_double(double value) {
  if (!std::isfinite(value)) overflow();
  // Rates and amounts of at most four decimals below 10^8 (nearly every one): their text of 15
  // significant digits is the four-place number itself, so it is taken without the text.
  if (std::fabs(value) < 1e8) {
    const double scaled = value * 1e4;
    const double whole = std::nearbyint(scaled);
    if (std::fabs(scaled - whole) < 1e-6) {
      TaxDecimal d;
      d.raw_ = static_cast<i128>(static_cast<long long>(whole)) * pow10(kDecimals - 4);
      return d;
    }
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.14e", value);  // 15 significant digits
  // d.dddddddddddddde[+-]xx
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  i128 digits = 0;
  int count = 0;
  for (; *p && *p != 'e'; ++p) {
    if (*p == '.') continue;
    digits = digits * 10 + (*p - '0');
    ++count;
  }
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  // value = digits * 10^(exponent - (count - 1)); raw = value * 10^kDecimals
  const int shift = exponent - (count - 1) + kDecimals;
  TaxDecimal d;
  if (shift >= 0) {
    if (shift > 38) overflow();
    if (exponent > 26) overflow();
    d.raw_ = checked(digits * pow10(shift));
  } else if (shift < -30) {
    d.raw_ = 0;
  } else {
    d.raw_ = divide(digits, pow10(-shift), true);
  }
  if (negative) d.raw_ = -d.raw_;
  return d;
}

std::string TaxDecimal::to_string() const {
  i128 v = raw_ < 0 ? -raw_ : raw_;
  std::string whole;
  i128 w = v / kOne;
  do {
    whole.insert(whole.begin(), static_cast<char>('0' + static_cast<int>(w % 10)));
    w /= 10;
  } while (w != 0);
  std::string frac(kDecimals, '0');
  i128 f = v % kOne;
  for (int i = kDecimals - 1; i >= 0; --i) {
    frac[static_cast<std::size_t>(i)] = static_cast<char>('0' + static_cast<int>(f % 10));
    f /= 10;
  }
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  std::string out = raw_ < 0 ? "-" + whole : whole;
  if (!frac.empty()) out += "." + frac;
  return out;
}

double TaxDecimal::to_double() const {
  // An integer count below 2^53 divided by a power of ten is the nearest double of the decimal,
  // as strtod of its text gives it.
  constexpr i128 kExact = i128(1) << 53;
  if (raw_ < kExact && raw_ > -kExact) return static_cast<double>(raw_) / 1e10;
  constexpr i128 kFour = pow10(kDecimals - 4);
  if (raw_ % kFour == 0 && raw_ / kFour < kExact && raw_ / kFour > -kExact)
    return static_cast<double>(raw_ / kFour) / 1e4;
  return std::strtod(to_string().c_str(), nullptr);
}

vb::Currency TaxDecimal::to_currency() const {
  const i128 r = divide(raw_, pow10(kDecimals - 4), true);
  if (r > INT64_MAX || r < INT64_MIN) overflow();
  return vb::Currency::from_raw(static_cast<std::int64_t>(r));
}

TaxDecimal TaxDecimal::round2() const {
  TaxDecimal d;
  d.raw_ = divide(raw_, pow10(kDecimals - 2), false) * pow10(kDecimals - 2);
  return d;
}

TaxDecimal TaxDecimal::round2_even() const {
  TaxDecimal d;
  d.raw_ = divide(raw_, pow10(kDecimals - 2), true) * pow10(kDecimals - 2);
  return d;
}

TaxDecimal TaxDecimal::operator-() const {
  TaxDecimal d;
  d.raw_ = -raw_;
  return d;
}
TaxDecimal TaxDecimal::operator+(TaxDecimal o) const {
  TaxDecimal d;
  d.raw_ = checked(raw_ + o.raw_);
  return d;
}
TaxDecimal TaxDecimal::operator-(TaxDecimal o) const {
  TaxDecimal d;
  d.raw_ = checked(raw_ - o.raw_);
  return d;
}
TaxDecimal TaxDecimal::operator*(TaxDecimal o) const {
  i128 product = 0;
  if (__builtin_mul_overflow(raw_, o.raw_, &product)) overflow();
  TaxDecimal d;
  d.raw_ = checked(divide(product, kOne, true));
  return d;
}
TaxDecimal TaxDecimal::operator/(TaxDecimal o) const {
  i128 scaled = 0;
  if (__builtin_mul_overflow(raw_, kOne, &scaled)) overflow();
  TaxDecimal d;
  d.raw_ = checked(divide(scaled, o.raw_, true));
  return d;
}

}  // namespace fiscal
