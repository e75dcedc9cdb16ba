/*
 * Checks the rounding functions for Double and Currency against tables that give, for one input,
 * the result of half to even, half away from zero and cutting. Doubles are judged by the decimal
 * number their fifteen digits show, so a value a few binary steps off a tie or a whole cent counts
 * as lying on it. Currency is checked on its raw integer, where no such allowance is needed. Fix,
 * Int and scale_to_integer follow with their own cases for sign and range.
 */
#include "platform/vb/rounding.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vb/error.h"
#include "platform/vb/tests/error_of.h"

namespace vb {
namespace {

// One input with its result under each rule. Negative decimals round to tens, hundreds and so on:
// 1235 at -1 is a tie that gives 1240 by both half rules and 1230 when cut.
struct RoundCase {
  double x;
  int decimals;
  double half_even;
  double half_away;
  double cut;
};

// Ties, values whose binary form lies just off the tie, negatives and whole-number rounding.
const RoundCase kRoundCases[] = {
    {2.5, 0, 2, 3, 2},
    {3.5, 0, 4, 4, 3},
    {-2.5, 0, -2, -3, -2},
    {0.125, 2, 0.12, 0.13, 0.12},
    {2.675, 2, 2.68, 2.68, 2.67},  // binary 2.67499999...; the decimal text is a tie
    {2.665, 2, 2.66, 2.67, 2.66},
    {1.005, 2, 1.0, 1.01, 1.0},
    {0.29, 2, 0.29, 0.29, 0.29},  // binary 0.28999...: cutting must not lose a cent
    {-1.235, 2, -1.24, -1.24, -1.23},
    {9.995, 2, 10.0, 10.0, 9.99},
    {12.49, 0, 12, 12, 12},
    {0.3000000000000000444, 1, 0.3, 0.3, 0.3},  // 0.1 + 0.2
    {1234.5, -1, 1230, 1230, 1230},
    {1235, -1, 1240, 1240, 1230},
    {0.004, 2, 0, 0, 0},
    {0.005, 2, 0, 0.01, 0},
    // Far from a tie and from a whole number: the binary value decides alone.
    {1234.5678, 2, 1234.57, 1234.57, 1234.56},
    {-98765.4321, 3, -98765.432, -98765.432, -98765.432},
    {6.7501, 2, 6.75, 6.75, 6.75},
    {-0.0049, 2, 0, 0, 0},
};

TEST(RoundingTest, EachRuleOnDoubles) {
  for (const auto& c : kRoundCases) {
    SCOPED_TRACE(testing::Message() << c.x << " to " << c.decimals);
    // Round raises an error for negative decimals, so those rows reach the half-even rule through
    // round_by_rule below.
    if (c.decimals >= 0) {
      EXPECT_DOUBLE_EQ(Round(c.x, c.decimals), c.half_even);
    }
    EXPECT_DOUBLE_EQ(round_half_away(c.x, c.decimals), c.half_away);
    EXPECT_DOUBLE_EQ(truncate_to(c.x, c.decimals), c.cut);
    EXPECT_DOUBLE_EQ(round_by_rule(c.x, c.decimals, RoundingRule::HalfEven), c.half_even);
  }
}

// Amounts already in cents, give or take their binary error (a few units of the last place, or
// a deviation the fifteen digits still show): the half rules round to the cents, a cut keeps
// what the fifteen digits say.
TEST(RoundingTest, ValuesNearWholeCentsRoundToThem) {
  for (const double cents : {1.0, 5.0, 99.0, 675.0, 100001.0, 1234567.0, 99999999999.0}) {
    for (const double sign : {1.0, -1.0}) {
      const double exact = sign * cents / 100;
      double x = exact;
      // Steps three representable Doubles below the exact amount; the next loop then walks up
      // through seven neighbours, with the amount itself in the middle.
      for (int i = 0; i < 3; ++i) x = std::nextafter(x, -INFINITY);
      for (int step = -3; step <= 3; ++step, x = std::nextafter(x, INFINITY)) {
        SCOPED_TRACE(testing::Message() << exact << " " << step);
        // Compared with EXPECT_EQ because EXPECT_DOUBLE_EQ accepts a distance of four units in the
        // last place, and would pass x even if nothing had rounded it.
        EXPECT_EQ(round_half_away(x, 2), exact);
        EXPECT_EQ(Round(x, 2), exact);
        EXPECT_EQ(truncate_to(x, 2), exact);
      }
    }
  }
  EXPECT_EQ(round_half_away(37.5 * (18.0 / 100), 2), 6.75);
  // The deviation is about 3.4e-13, large enough to show in fifteen digits: below reads as
  // 6.74999999999966. The half rules still give 6.75, but a cut must give 6.74.
  const double above = 6.75 * (1 + 5e-14), below = 6.75 * (1 - 5e-14);
  for (const double x : {above, below}) {
    EXPECT_EQ(round_half_away(x, 2), 6.75);
    EXPECT_EQ(Round(x, 2), 6.75);
    EXPECT_EQ(round_half_away(-x, 2), -6.75);
  }
  EXPECT_EQ(truncate_to(above, 2), 6.75);
  EXPECT_EQ(truncate_to(below, 2), 6.74);
  EXPECT_EQ(truncate_to(-below, 2), -6.74);
}

TEST(RoundingTest, ResultIsTheNearestDoubleToTheDecimal) {
  // 0.1251 lies past the tie, so half to even goes up here, although 0.125 itself goes down to
  // 0.12.
  EXPECT_EQ(Round(0.125 + 0.0001, 2), 0.13);
  EXPECT_EQ(round_half_away(1.115, 2), 1.12);
  EXPECT_EQ(Round(123.456789, 4), 123.4568);
}

TEST(RoundingTest, ValuesNeedingNoRoundingComeBackUnchanged) {
  const double third = 1.0 / 3.0;
  // A third to 15 decimals would be 0.333333333333333, a different Double; the input is expected
  // back bit for bit.
  EXPECT_EQ(Round(third, 15), third);
  EXPECT_EQ(Round(1e300, 2), 1e300);
  EXPECT_EQ(Round(-7.25, 2), -7.25);
  // -0.0 equals 0.0 in a comparison, so the tables cannot see the sign of a zero; signbit can.
  EXPECT_FALSE(std::signbit(round_half_away(-0.0049, 2)));
}

TEST(RoundingTest, NegativeDecimalsAreAnInvalidCallForRound) {
  EXPECT_EQ(error_of([] { Round(12.5, -1); }), kInvalidProcedureCall);
}

// All amounts are raw ten-thousandths: two decimals means a multiple of 100, and -2 means a
// multiple of 1000000.
struct CurrencyRoundCase {
  std::int64_t raw;
  int decimals;
  std::int64_t half_even;
  std::int64_t half_away;
  std::int64_t cut;
};

const CurrencyRoundCase kCurrencyCases[] = {
    {1250, 2, 1200, 1300, 1200},          // 0.125
    {1350, 2, 1400, 1400, 1300},          // 0.135
    {-1250, 2, -1200, -1300, -1200},      // -0.125
    {26750, 2, 26800, 26800, 26700},      // 2.675 exactly
    {125001, 1, 125000, 125000, 125000},  // 12.5001 to one decimal
    {25000, 0, 20000, 30000, 20000},      // 2.5
    {-35000, 0, -40000, -40000, -30000},  // -3.5
    {12345, 4, 12345, 12345, 12345},
    {12500000, -2, 12000000, 13000000, 12000000},  // 1250 to hundreds
};

TEST(RoundingTest, EachRuleOnCurrencyIsExact) {
  for (const auto& c : kCurrencyCases) {
    SCOPED_TRACE(testing::Message() << c.raw << " to " << c.decimals);
    const Currency x = Currency::from_raw(c.raw);
    if (c.decimals >= 0) {
      // Comparing raw integers leaves no tolerance: 2.675 is an exact tie here, and 26750 must
      // become 26800.
      EXPECT_EQ(Round(x, c.decimals).raw(), c.half_even);
    }
    EXPECT_EQ(round_half_away(x, c.decimals).raw(), c.half_away);
    EXPECT_EQ(truncate_to(x, c.decimals).raw(), c.cut);
  }
}

TEST(RoundingTest, FixCutsTowardsZeroAndIntTakesTheFloor) {
  // The two functions part only on negative values with a fraction: -2.5 gives -2 from Fix and -3
  // from Int, while -2.0 stays as it is in both.
  struct Case {
    double x, fix, floor;
  } cases[] = {{2.5, 2, 2}, {-2.5, -2, -3}, {-2.0, -2, -2}, {0.99, 0, 0}, {-0.01, 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(Fix(c.x), c.fix) << c.x;
    EXPECT_EQ(Int(c.x), c.floor) << c.x;
    const Currency m = Currency::from_double(c.x);
    EXPECT_EQ(Fix(m), Currency::from_double(c.fix)) << c.x;
    EXPECT_EQ(Int(m), Currency::from_double(c.floor)) << c.x;
  }
}

TEST(RoundingTest, ScaleToIntegerReportsWhatDoesNotFit) {
  // Scaling gives 25000.5, a tie that goes to the even 25000; on the next line -25001.5 goes to
  // -25002. A result too large for the integer, or NaN, comes back as nullopt instead of a wrapped
  // number.
  EXPECT_EQ(scale_to_integer(2.50005, 4, RoundingRule::HalfEven), 25000);
  EXPECT_EQ(scale_to_integer(-2.50015, 4, RoundingRule::HalfEven), -25002);
  EXPECT_EQ(scale_to_integer(1e30, 0, RoundingRule::Cut), std::nullopt);
  EXPECT_EQ(scale_to_integer(std::numeric_limits<double>::quiet_NaN(), 0, RoundingRule::Cut),
            std::nullopt);
}

}  // namespace
}  // namespace vb
