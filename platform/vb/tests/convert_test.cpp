/*
 * Fixes how values convert between text, numbers, currency, dates and booleans. Most tests walk a
 * table of inputs and expected results, then check the failing inputs through error_of. The
 * default regional settings use a comma for decimals and a point for grouping, and a RegionalScope
 * switches them for the length of a block. Val stands apart from the other conversions because it
 * reads a point as the decimal mark under either setting.
 */
#include "platform/vb/convert.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"
#include "platform/vb/regional.h"
#include "platform/vb/tests/error_of.h"

namespace vb {
namespace {

// Swaps the roles of comma and point and changes the currency symbol, so a test can tell code that
// follows the regional settings from code that has the separators built in.
Regional point_regional() {
  Regional r;
  r.decimal_separator = '.';
  r.thousands_separator = ',';
  r.currency_symbol = "$";
  return r;
}

TEST(ValTest, ReadsTheLeadingNumberWithAPoint) {
  // Blanks between digits are skipped, so " 1 2 3" reads as 123, and reading stops where the
  // number can no longer continue: "1.2.3" gives 1.2 and "1e" gives 1. Four hex digits are taken
  // as a signed 16-bit value, so &HFFFF is -1 while &H10000 is 65536.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12},      {" 1 2 3", 123}, {"1,5", 1},     {"1.5", 1.5},  {".5", 0.5},
      {"-3.25", -3.25},   {"- 4", -4},     {"1.2.3", 1.2}, {"1e3", 1000}, {"2.5E-1", 0.25},
      {"1e", 1},          {"7d2", 700},    {"&HFF", 255},  {"&H1F", 31},  {"&HFFFF", -1},
      {"&H10000", 65536}, {"&o17", 15},    {"&HZZ", 0},    {"", 0},       {"abc", 0},
      {"R$ 10", 0},       {"\t42\n", 42},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(ValTest, IgnoresTheRegionalSeparatorAndRaisesOnlyForNull) {
  EXPECT_EQ(Val(std::string("3,75")), 3);
  {
    // The scope ends with the inner block, so the checks after it see the comma settings again.
    RegionalScope scope(point_regional());
    EXPECT_EQ(Val("3,75"), 3);
  }
  EXPECT_EQ(Val(Variant()), 0);
  EXPECT_EQ(Val(Variant(2.5)), 2);  // the text of 2.5 is "2,5"
  EXPECT_EQ(error_of([] { Val(Variant::null()); }), kInvalidUseOfNull);
}

TEST(IsNumericTest, CommaRegional) {
  // Grouping points are not checked for position, so "1.2.3" is numeric, but a second decimal
  // comma is refused and a point may not lead. "1e999" has a valid form and fails because it
  // exceeds the range of a double. An empty Variant counts as numeric, while an empty string does
  // not.
  struct Case {
    Variant value;
    bool numeric;
  } cases[] = {
      {Variant(), true},
      {Variant::null(), false},
      {true, true},
      {12, true},
      {Currency::from_units(3), true},
      {DateTime::from_parts(2024, 1, 1), false},
      {"12", true},
      {"  12  ", true},
      {"1,5", true},
      {"1.234,56", true},
      {"1.2.3", true},
      {"R$ 1.234,56", true},
      {"-R$5", true},
      {"R$-5", true},
      {"1e3", true},
      {"1E+3", true},
      {"&H1F", true},
      {"+7", true},
      {",5", true},
      {"1,", true},
      {"", false},
      {" ", false},
      {"abc", false},
      {"12a", false},
      {"1,5,5", false},
      {".5", false},
      {"1e", false},
      {"--1", false},
      {"&HG", false},
      {"1e999", false},
      {"$5", false},
      {"5 5", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.value), c.numeric) << c.value.text_or_empty();
}

TEST(IsNumericTest, PointRegionalSwapsTheSeparators) {
  RegionalScope scope(point_regional());
  EXPECT_TRUE(IsNumeric("1,234.5"));
  EXPECT_TRUE(IsNumeric("$5"));
  EXPECT_TRUE(IsNumeric(".5"));
  // The point is now the decimal mark and may appear once, whereas "1.2.3" passes under the comma
  // settings.
  EXPECT_FALSE(IsNumeric("1.5.5"));
  EXPECT_DOUBLE_EQ(CDbl("1,234.5"), 1234.5);
  EXPECT_DOUBLE_EQ(CDbl("1.5"), 1.5);
  EXPECT_EQ(CStr(1.5), "1.5");
}

TEST(ConvertTest, TextToNumberFollowsTheRegionalSeparator) {
  // The point is a grouping mark here and is dropped, so "1.5" reads as 15 and not as one and a
  // half.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"1.234,5", 1234.5}, {"1,5", 1.5},   {"1.5", 15},    {" -0,25 ", -0.25},
      {"R$ 10,00", 10},    {"2,5E2", 250}, {"&HFFFF", -1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(CDbl(c.text), c.value) << c.text;
  EXPECT_EQ(error_of([] { CDbl("abc"); }), kTypeMismatch);
  EXPECT_EQ(error_of([] { CDbl(""); }), kTypeMismatch);
  EXPECT_EQ(error_of([] { CDbl(Variant::null()); }), kInvalidUseOfNull);
  EXPECT_EQ(CDbl(Variant()), 0);
  // True converts to -1, the value with all bits set, and not to 1.
  EXPECT_EQ(CDbl(true), -1);
}

TEST(ConvertTest, WholeNumbersRoundHalvesToEvenAndCheckTheirRange) {
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text and Currency values follow
  // the same rule as doubles.
  struct Case {
    Variant value;
    long clng;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {2.4999, 2},
      {"2,5", 2},
      {"3,5", 4},
      {true, -1},
      {Variant(), 0},
      {Currency::parse("2.5").value(), 2},
      {Currency::parse("-3.5").value(), -4},
      {2147483647.4, 2147483647},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CLng(c.value), c.clng) << c.value.text_or_empty();
    // CInt is compared only where the result fits in 16 bits, which leaves out the 2147483647
    // case.
    if (c.clng >= -32768 && c.clng <= 32767) {
      EXPECT_EQ(CInt(c.value), c.clng);
    }
  }
  EXPECT_EQ(CInt(32767.4), 32767);
  // The range applies to the rounded value. -32768.5 rounds to the even -32768 and fits, while
  // 32767.5 rounds to 32768 and overflows.
  EXPECT_EQ(CInt(-32768.5), -32768);
  EXPECT_EQ(error_of([] { CInt(32767.5); }), kOverflow);
  EXPECT_EQ(error_of([] { CInt(40000); }), kOverflow);
  EXPECT_EQ(error_of([] { CLng(2147483647.5); }), kOverflow);
  EXPECT_EQ(error_of([] { CLng(Variant(5'000'000'000LL)); }), kOverflow);
  EXPECT_EQ(error_of([] { CLng("x"); }), kTypeMismatch);
  EXPECT_EQ(error_of([] { CLng(Variant::null()); }), kInvalidUseOfNull);
}

TEST(ConvertTest, CurrencyFromTextIsExact) {
  EXPECT_EQ(CCur("0,1") + CCur("0,2"), CCur("0,3"));
  // The raw value counts ten-thousandths: 1234.56789 is 12345678.9 of them, which rounds to
  // 12345679. In the next line -0.00005 is exactly half a unit and goes to the even 0.
  EXPECT_EQ(CCur("1.234,56789").raw(), 12345679);
  EXPECT_EQ(CCur("-0,00005").raw(), 0);
  EXPECT_EQ(CCur("1,5E3"), Currency::from_units(1500));
  EXPECT_EQ(CCur(7), Currency::from_units(7));
  // 10^15 units would need a raw value of 10^19, beyond the 64-bit maximum of about 9.22 x 10^18.
  EXPECT_EQ(error_of([] { CCur(Variant(1'000'000'000'000'000LL)); }), kOverflow);
  EXPECT_EQ(error_of([] { CCur("1E20"); }), kOverflow);
  EXPECT_EQ(error_of([] { CCur("um"); }), kTypeMismatch);
}

TEST(ConvertTest, NumberToTextAsCStrWritesIt) {
  // At most 15 significant digits are written, which turns 0.30000000000000004 into "0,3" and
  // rounds a 16-digit whole number into exponent form. 1E+15 already takes the exponent although a
  // 15-digit number is written plainly. Negative zero loses its sign.
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1.5, "1,5"},
      {0.1, "0,1"},
      {0.1 + 0.2, "0,3"},
      {-2, "-2"},
      {100, "100"},
      {1e15, "1E+15"},
      {1e16, "1E+16"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1,23456789012346E+15"},
      {0.0001, "0,0001"},
      {0.00001, "1E-05"},
      {-1.25e-7, "-1,25E-07"},
      {1.0 / 3.0, "0,333333333333333"},
      {2.0 / 3.0, "0,666666666666667"},
      {-0.0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(CStr(c.value), c.text) << c.value;
  EXPECT_EQ(CStr(Currency::parse("1234.5").value()), "1234,5");
  EXPECT_EQ(CStr(Currency::parse("-0.0001").value()), "-0,0001");
  EXPECT_EQ(CStr(Variant(1234567LL)), "1234567");
  EXPECT_EQ(CStr(true), "True");
  EXPECT_EQ(CStr(Variant()), "");
  EXPECT_EQ(error_of([] { CStr(Variant::null()); }), kInvalidUseOfNull);
}

TEST(ConvertTest, NumberTextReadsBackToTheSameValue) {
  // These values need no more than 15 significant digits, so their text loses nothing. One third
  // would not qualify, as its text stops after fifteen threes.
  for (double x : {1.5, -1234.5678, 0.07, 1e-10, 98765.4321, 3e20}) {
    EXPECT_DOUBLE_EQ(CDbl(CStr(x)), x) << x;
  }
}

TEST(ConvertTest, DatesToAndFromText) {
  EXPECT_EQ(CStr(DateTime::from_parts(2024, 3, 5)), "05/03/2024");
  EXPECT_EQ(CStr(DateTime::from_parts(2024, 3, 5, 14, 7, 9)), "05/03/2024 14:07:09");
  // Day zero, 1899-12-30, stands for no date, so only the time is written. A default DateTime is
  // midnight of that day and gives "00:00:00".
  EXPECT_EQ(CStr(DateTime::from_parts(1899, 12, 30, 8, 30)), "08:30:00");
  EXPECT_EQ(CStr(DateTime()), "00:00:00");
  EXPECT_EQ(CDate("05/03/2024"), DateTime::from_parts(2024, 3, 5));
  // A number is read as a day serial, 45351 being 29 February 2024 and .5 noon. The same kind of
  // number given as text is refused, as "45000" shows below.
  EXPECT_EQ(CDate(45351.5), DateTime::from_parts(2024, 2, 29, 12));
  EXPECT_EQ(CDate(Variant()), DateTime());
  EXPECT_EQ(error_of([] { CDate("31/02/2024"); }), kTypeMismatch);
  EXPECT_EQ(error_of([] { CDate("45000"); }), kTypeMismatch);
  EXPECT_EQ(error_of([] { CDate(1e10); }), kOverflow);
}

TEST(ConvertTest, Booleans) {
  // Text may be a true or false word in English or Portuguese, in either letter case, or a number.
  // Numbers are tested against zero without rounding, so "0,5" is true.
  struct Case {
    Variant value;
    bool result;
  } cases[] = {
      {"True", true}, {"false", false}, {"VERDADEIRO", true}, {"Falso", false}, {"0", false},
      {"-1", true},   {"0,5", true},    {0.0, false},         {2, true},        {Variant(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(CBool(c.value), c.result) << c.value.text_or_empty();
  EXPECT_EQ(error_of([] { CBool("sim"); }), kTypeMismatch);
  EXPECT_EQ(error_of([] { CBool(Variant::null()); }), kInvalidUseOfNull);
}

}  // namespace
}  // namespace vb
