/*
 * Checks the exact decimal arithmetic of Currency, a signed 64-bit count of ten-thousandths. The
 * tests cover sums, products and quotients, rounding of halves to even at the fourth decimal,
 * reading from doubles and text, and writing back to text. Much of the weight lies on the ends of
 * the range, where an operation must raise Overflow and not wrap. Expected values are built from
 * text through cur or from raw counts, which keeps floating-point error out of them.
 */
#include "platform/vb/currency.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/tests/error_of.h"

namespace vb {
namespace {

// Meant for valid literals: parse returns an empty optional for malformed text, and value() then
// throws, which fails the test.
Currency cur(std::string_view text) { return Currency::parse(text).value(); }

TEST(CurrencyTest, SumsAreExactToTheCent) {
  EXPECT_EQ(cur("0.1") + cur("0.2"), cur("0.3"));
  Currency total;
  // A running total in double would drift away from 10 here, because 0.01 has no exact binary
  // form.
  for (int i = 0; i < 1000; ++i) total += cur("0.01");
  EXPECT_EQ(total, Currency::from_units(10));
  EXPECT_EQ(cur("5") - cur("7.25"), cur("-2.25"));
}

TEST(CurrencyTest, ProductsAndQuotientsRoundHalfToEvenAtTheFourthDecimal) {
  EXPECT_EQ(cur("0.0001") * cur("0.5"), cur("0"));       // 0.00005 -> even 0
  EXPECT_EQ(cur("0.0003") * cur("0.5"), cur("0.0002"));  // 0.00015 -> even 0.0002
  EXPECT_EQ(cur("-0.0003") * cur("0.5"), cur("-0.0002"));
  EXPECT_EQ(cur("1234.5678") * cur("100"), cur("123456.78"));
  EXPECT_EQ(cur("10") / cur("3"), cur("3.3333"));
  EXPECT_EQ(cur("2") / cur("3"), cur("0.6667"));
  // The quotient 0.00005 lies halfway between 0 and 0.0001 and goes to the even 0.
  EXPECT_EQ(cur("0.0001") / cur("2"), cur("0"));
}

TEST(CurrencyTest, OverflowAndDivisionByZeroRaise) {
  const Currency max = Currency::from_raw(INT64_MAX);
  EXPECT_EQ(error_of([&] { (void)(max + cur("0.0001")); }), kOverflow);
  // -max is one raw unit above the minimum, so subtracting a whole unit falls outside the range.
  EXPECT_EQ(error_of([&] { (void)(-max - cur("1")); }), kOverflow);
  EXPECT_EQ(error_of([&] { (void)(max * cur("2")); }), kOverflow);
  EXPECT_EQ(error_of([&] { (void)(cur("1") / Currency()); }), kDivisionByZero);
  EXPECT_EQ(error_of([] { Currency::from_double(1e15); }), kOverflow);
  EXPECT_EQ(error_of([] { Currency::from_double(std::numeric_limits<double>::infinity()); }),
            kOverflow);
}

// At the ends of the range every operation whose exact result lies outside raises Overflow;
// none wraps round to the other sign.
TEST(CurrencyTest, ResultsBeyondTheRangeRaiseOverflowInsteadOfWrapping) {
  const Currency max = Currency::from_raw(INT64_MAX);
  const Currency min = Currency::from_raw(INT64_MIN);
  // The maximum is 922337203685477.5807 and the minimum ends in .5808. Rounding either to whole
  // units gives a magnitude ending in 478, which is outside, and rounding max to three decimals
  // gives .581, also outside. Negating min fails by a single raw unit.
  struct Case {
    const char* what;
    std::function<void()> action;
  } cases[] = {
      {"-min", [&] { (void)-min; }},
      {"Round(max)", [&] { (void)Round(max); }},
      {"Round(max, 3)", [&] { (void)Round(max, 3); }},
      {"Round(min)", [&] { (void)Round(min); }},
      {"round_half_away(max, 1)", [&] { (void)round_half_away(max, 1); }},
      {"round_half_away(min)", [&] { (void)round_half_away(min); }},
      {"Int(min)", [&] { (void)Int(min); }},
      {"from_units(max units + 1)", [] { (void)Currency::from_units(922337203685478); }},
      {"from_units(min units - 1)", [] { (void)Currency::from_units(-922337203685478); }},
      {"from_units(INT64_MAX)", [] { (void)Currency::from_units(INT64_MAX); }},
      {"min / -1", [&] { (void)(min / cur("-1")); }},
      {"min * -1", [&] { (void)(min * cur("-1")); }},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.action), kOverflow) << c.what;

  // What still fits comes back exact.
  EXPECT_EQ(-max, Currency::from_raw(-INT64_MAX));
  // Dropping the fraction moves max down and Fix moves min towards zero, so both results stay in
  // range. Int moves down instead, which is why Int(min) overflows above.
  EXPECT_EQ(truncate_to(max, 0), cur("922337203685477"));
  EXPECT_EQ(Fix(min), cur("-922337203685477"));
  EXPECT_EQ(Int(max), cur("922337203685477"));
  EXPECT_EQ(Currency::from_units(-922337203685477), cur("-922337203685477"));
  // The text of a rounded extreme is still written, digit for digit.
  EXPECT_EQ(max.to_fixed(0), "922337203685478");
  EXPECT_EQ(min.to_fixed(2), "-922337203685477.58");
}

TEST(CurrencyTest, FromDoubleRoundsTheDecimalTextHalfToEven) {
  // The tie is judged on the decimal text of the double, not on its binary value: 2.50005 is not
  // exactly representable, yet it counts as a half and goes to the even 25000. 2.50015 is 25001.5
  // ten-thousandths and goes to 25002.
  struct Case {
    double value;
    std::int64_t raw;
  } cases[] = {
      {2.50005, 25000},
      {2.50015, 25002},
      {-2.50005, -25000},
      {0.1 + 0.2, 3000},
      {1.23456, 12346},
      {19.99, 199900},
      {-0.00005, 0},
      {123456789012.3456, 1234567890123456},
      {922337203685477.0, 9223372036854770000},
      {-9e14, -9000000000000000000},
      {3.0, 30000},
      {-42.0, -420000},
      {899999999999999.0, 8999999999999990000},
  };
  for (const auto& c : cases) EXPECT_EQ(Currency::from_double(c.value).raw(), c.raw) << c.value;
}

TEST(CurrencyTest, ParseReadsDecimalTextExactly) {
  // Digits past the fifth decimal still count: "0.000051" is just over half a unit and gives 1,
  // while the trailing zero in "2.500050" leaves an exact tie, which goes to the even 25000.
  struct Case {
    const char* text;
    std::int64_t raw;
  } cases[] = {
      {"-1234.5678", -12345678},
      {"12", 120000},
      {"+3.5", 35000},
      {".5", 5000},
      {"7.", 70000},
      {"-0.00005", 0},
      {"0.00015", 2},
      {"0.000051", 1},
      {"2.500050", 25000},
      {"922337203685477.5807", INT64_MAX},
      // Either side of the widest whole part read in 64 bits (14 digits).
      {"-99999999999999.99995", -1000000000000000000},
      {"99999999999999.99985", 999999999999999998},
      {"100000000000000.00005", 1000000000000000000},
      {"-922337203685477.5808", INT64_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(Currency::parse(c.text)->raw(), c.raw) << c.text;
  for (const char* bad :
       {"", "-", ".", "1,5", "1.2.3", " 1", "1e3", "abc", "1 ", "+", "-.", "123456789012345x"})
    EXPECT_EQ(Currency::parse(bad), std::nullopt) << bad;
  // Malformed text gives an empty optional, but a well-formed number that is too large raises
  // Overflow, so a caller has two outcomes to handle.
  EXPECT_EQ(error_of([] { Currency::parse("922337203685478"); }), kOverflow);
}

TEST(CurrencyTest, TextForms) {
  EXPECT_EQ(cur("12.5").to_string(), "12.5");
  EXPECT_EQ(cur("-3").to_string(), "-3");
  EXPECT_EQ(cur("0.0001").to_string(), "0.0001");
  EXPECT_EQ(cur("-0.5").to_string(), "-0.5");
  EXPECT_EQ(cur("12.5").to_fixed(2), "12.50");
  // Halves go to the even digit here too: 0.125 gives 0.12 and 0.135 gives 0.14. A negative amount
  // that rounds to zero is written without its sign.
  EXPECT_EQ(cur("0.125").to_fixed(2), "0.12");
  EXPECT_EQ(cur("0.135").to_fixed(2), "0.14");
  EXPECT_EQ(cur("-0.0049").to_fixed(2), "0.00");
  EXPECT_EQ(cur("2.5").to_fixed(0), "2");
  // The magnitude of the minimum does not fit in a signed 64-bit integer, so writing it cannot
  // rely on plain negation.
  EXPECT_EQ(Currency::from_raw(INT64_MIN).to_string(), "-922337203685477.5808");
}

}  // namespace
}  // namespace vb
