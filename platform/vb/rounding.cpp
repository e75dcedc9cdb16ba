#include "platform/vb/rounding.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/vb/decimal_digits.h"
#include "platform/vb/error.h"

namespace vb {

namespace {

constexpr int kMaxDecimals = 15;

// The decimal digits of |x|: value = 0.d1d2d3... times 10^(point), digits without the dot.
struct Digits {
  bool negative = false;
  std::string digits;
  int point = 0;  // how many of the digits stand before the decimal point
};

Digits digits_of(double x, int significant) {
  Digits d;
  d.negative = std::signbit(x);
  DecimalDigits digits = decimal_digits(x, significant);
  d.digits = std::move(digits.digits);
  d.point = digits.exponent + 1;
  return d;
}

bool rounds_up(const std::string& kept, std::string_view rest, RoundingRule rule) {
  if (rest.empty() || rule == RoundingRule::Cut) return false;
  if (rule == RoundingRule::HalfAwayFromZero) return rest[0] >= '5';
  if (rest[0] != '5') return rest[0] > '5';
  if (rest.find_first_not_of('0', 1) != std::string_view::npos) return true;
  const int last = kept.empty() ? 0 : kept.back() - '0';
  return last % 2 == 1;
}

std::int64_t pow10(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

}  // namespace

std::optional<std::int64_t> scale_to_integer(double x, int decimals, RoundingRule rule,
                                             int significant_digits) {
  if (!std::isfinite(x)) return std::nullopt;
  if (x == 0) return 0;
  const Digits d = digits_of(x, significant_digits);
  const int kept_count = d.point + decimals;  // digits that stay left of the cut
  if (kept_count > 19) return std::nullopt;
  if (kept_count < 0) return 0;
  std::string kept = d.digits.substr(0, std::min<std::size_t>(kept_count, d.digits.size()));
  while (static_cast<int>(kept.size()) < kept_count) kept += '0';
  const std::string_view rest = kept_count < static_cast<int>(d.digits.size())
                                    ? std::string_view(d.digits).substr(kept_count)
                                    : std::string_view();
  unsigned __int128 n = 0;
  for (char c : kept) n = n * 10 + static_cast<unsigned>(c - '0');
  if (rounds_up(kept, rest, rule)) ++n;
  if (n > static_cast<unsigned __int128>(INT64_MAX)) return std::nullopt;
  const auto whole = static_cast<std::int64_t>(n);
  return d.negative ? -whole : whole;
}

namespace {

// The rule below reads x's 15 significant digits, which lie within 5e-15 of x (relative). Where
// x scaled to the decimals stands farther than that (twenty times over) from a whole number and
// from a half, the cut falls where the binary value says, and the digits need not be made: a
// grid rounds every cell of its rows. Empty when x is that close to a half, or to a whole
// number for a cut (the rule decides).
std::optional<double> clear_rounding(double x, int decimals, RoundingRule rule) {
  static constexpr double kScales[kMaxDecimals + 1] = {
      1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double scale = kScales[decimals];
  const double y = x * scale;
  const double size = std::fabs(y);
  if (!(size < 1e15)) return std::nullopt;
  const double margin = size * 1e-13;
  const double whole = std::trunc(y);
  const double part = std::fabs(y - whole);  // exact
  if (part <= margin || 1 - part <= margin) {
    // Within the margin of a whole number (an amount already in cents, give or take its
    // binary error). Below 1e11 the margin is under a hundredth, so x's fifteen digits stand
    // as close to that number and the digit after the cut is a 0 or a 9: the half rules round
    // to it. A cut may fall on either side of it: the digits decide.
    if (rule == RoundingRule::Cut || !(size < 1e11)) return std::nullopt;
    const double n = part <= margin ? whole : whole + (y < 0 ? -1 : 1);
    return n / scale;
  }
  if (std::fabs(part - 0.5) <= margin) return std::nullopt;
  double n = whole;
  if (rule != RoundingRule::Cut && part > 0.5) n += y < 0 ? -1 : 1;
  if (n == 0) return 0.0;
  // Both exact: the quotient is the double nearest to n times 10^-decimals.
  return n / scale;
}

}  // namespace

double round_by_rule(double x, int decimals, RoundingRule rule) {
  if (!std::isfinite(x) || x == 0) return x;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  if (decimals < -kMaxDecimals) return 0;
  if (decimals >= 0) {
    if (const std::optional<double> clear = clear_rounding(x, decimals, rule)) return *clear;
  }
  const Digits d = digits_of(x, 15);
  if (d.point + decimals >= static_cast<int>(d.digits.size())) return x;  // nothing to cut
  const std::int64_t n = *scale_to_integer(x, decimals, rule);
  if (n == 0) return 0.0;
  // n times 10^-decimals, read back as the double nearest to that decimal number.
  char text[48];
  char* end = std::to_chars(text, text + sizeof text, n).ptr;
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, -decimals).ptr;
  double result = 0;
  std::from_chars(text, end, result);
  return result;
}

Currency round_by_rule(Currency x, int decimals, RoundingRule rule) {
  if (decimals >= 4) return x;
  if (decimals < -14) return Currency();
  const std::int64_t unit = pow10(4 - decimals);
  const std::int64_t raw = x.raw();
  __int128 q = raw / unit;
  const std::int64_t r = raw % unit;
  const __int128 twice = 2 * __int128(r < 0 ? -r : r);
  bool away = false;
  switch (rule) {
    case RoundingRule::Cut:
      break;
    case RoundingRule::HalfAwayFromZero:
      away = twice >= unit;
      break;
    case RoundingRule::HalfEven:
      away = twice > unit || (twice == unit && q % 2 != 0);
      break;
  }
  if (away) q += raw < 0 ? -1 : 1;
  // Rounding the largest amounts up can leave the range: Overflow, never a wrapped value.
  const __int128 result = q * unit;
  if (result > INT64_MAX || result < INT64_MIN) raise(kOverflow);
  return Currency::from_raw(static_cast<std::int64_t>(result));
}

double Round(double x, int decimals) {
  if (decimals < 0) raise(kInvalidProcedureCall);
  return round_by_rule(x, decimals, RoundingRule::HalfEven);
}

Currency Round(Currency x, int decimals) {
  if (decimals < 0) raise(kInvalidProcedureCall);
  return round_by_rule(x, decimals, RoundingRule::HalfEven);
}

double round_half_away(double x, int decimals) {
  return round_by_rule(x, decimals, RoundingRule::HalfAwayFromZero);
}

Currency round_half_away(Currency x, int decimals) {
  return round_by_rule(x, decimals, RoundingRule::HalfAwayFromZero);
}

double truncate_to(double x, int decimals) { return round_by_rule(x, decimals, RoundingRule::Cut); }

Currency truncate_to(Currency x, int decimals) {
  return round_by_rule(x, decimals, RoundingRule::Cut);
}

double Fix(double x) { return std::trunc(x); }
double Int(double x) { return std::floor(x); }

Currency Fix(Currency x) { return truncate_to(x, 0); }

Currency Int(Currency x) {
  const Currency cut = truncate_to(x, 0);
  return cut > x ? cut - Currency::from_units(1) : cut;
}

}  // namespace vb
