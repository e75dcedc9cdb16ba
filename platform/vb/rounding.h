// The three rounding rules the program uses, kept apart by name so that no caller picks one by
// accident: Round rounds halves to even (as do CLng and CCur), round_half_away
// rounds halves away from zero (what Format and the database's ROUND do), truncate_to cuts.
// Doubles are rounded on their decimal text of 15 significant digits, the way they are
// shown, so Round(2.675, 2) is 2.68 although the binary value lies just below 2.675;
// Currency is rounded exactly.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/vb/currency.h"

namespace vb {

enum class RoundingRule { HalfEven, HalfAwayFromZero, Cut };

// x times 10^decimals made whole by the rule, worked on the decimal text of x with
// `significant_digits` digits (15 as a double is shown; up to 17). nullopt when x is
// not finite or the result does not fit 64 bits.
std::optional<std::int64_t> scale_to_integer(double x, int decimals, RoundingRule rule,
                                             int significant_digits = 15);

// Any rule on a double, with decimals from -15 to 15 (negative decimals round to tens,
// hundreds...); a value that needs no rounding comes back unchanged.
double round_by_rule(double x, int decimals, RoundingRule rule);
Currency round_by_rule(Currency x, int decimals, RoundingRule rule);

// Round: halves to even; decimals below 0 raise run-time error 5.
double Round(double x, int decimals = 0);
Currency Round(Currency x, int decimals = 0);

double round_half_away(double x, int decimals = 0);
Currency round_half_away(Currency x, int decimals = 0);

double truncate_to(double x, int decimals = 0);
Currency truncate_to(Currency x, int decimals = 0);

// Fix cuts towards zero, Int takes the floor: Fix(-2.5) = -2, Int(-2.5) = -3.
double Fix(double x);
double Int(double x);
Currency Fix(Currency x);
Currency Int(Currency x);

}  // namespace vb
