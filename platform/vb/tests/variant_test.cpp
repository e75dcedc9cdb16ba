/*
 * Pins down how a Variant classifies, converts and compares the values put into it. The as_
 * readers demand the exact kind, while the to_ readers convert and raise for Null. Equality and
 * ordering are table tests run in both directions, because a comparison across kinds could easily
 * hold one way round and fail the other. Errors are compared by their run-time error constants.
 */
#include "platform/vb/variant.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"
#include "platform/vb/tests/error_of.h"

namespace vb {
namespace {

// Parsing from text keeps decimals exact, where a double literal such as 0.1 is already rounded.
Currency cur(const char* text) { return Currency::parse(text).value(); }

TEST(VariantTest, KindsAndTypeCodes) {
  // The kind says how the value is held and the type code follows its size: 42 and a size_t of 7
  // both report Long, while 5,000,000,000 does not fit 32 bits and reports LongLong.
  struct Case {
    Variant value;
    Variant::Kind kind;
    VarType type;
  } cases[] = {
      {Variant(), Variant::Kind::Empty, VarType::Empty},
      {Variant::null(), Variant::Kind::Null, VarType::Null},
      {true, Variant::Kind::Boolean, VarType::Boolean},
      {42, Variant::Kind::Integer, VarType::Long},
      {Variant(5'000'000'000LL), Variant::Kind::Integer, VarType::LongLong},
      {Variant(std::size_t{7}), Variant::Kind::Integer, VarType::Long},
      {1.5, Variant::Kind::Double, VarType::Double},
      {cur("1.5"), Variant::Kind::Currency, VarType::Currency},
      {"x", Variant::Kind::Text, VarType::String},
      {DateTime(), Variant::Kind::Date, VarType::Date},
      {Bytes{1, 2}, Variant::Kind::Bytes, VarType::ByteArray},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.kind(), c.kind);
    EXPECT_EQ(c.value.var_type(), c.type);
  }
  // The largest unsigned 64-bit value is beyond the signed 64-bit range, so it raises instead of
  // wrapping to -1.
  EXPECT_EQ(error_of([] { Variant(~0ull); }), kOverflow);
}

TEST(VariantTest, DirectAccessNeedsTheMatchingKind) {
  EXPECT_EQ(Variant("abc").as_text(), "abc");
  EXPECT_EQ(Variant(3).as_integer(), 3);
  // No conversion happens here, not even from an integer to a double or from a numeric text to an
  // integer.
  EXPECT_EQ(error_of([] { Variant(3).as_double(); }), kTypeMismatch);
  EXPECT_EQ(error_of([] { Variant("3").as_integer(); }), kTypeMismatch);
  EXPECT_EQ(error_of([] { Variant::null().as_text(); }), kTypeMismatch);
}

TEST(VariantTest, EmptyReadsAsZeroOrNothingAndNullRaises) {
  const Variant empty;
  EXPECT_EQ(empty.to_double(), 0);
  EXPECT_EQ(empty.to_long(), 0);
  EXPECT_EQ(empty.to_currency(), Currency());
  EXPECT_EQ(empty.to_text(), "");
  EXPECT_FALSE(empty.to_bool());
  EXPECT_EQ(empty.to_date(), DateTime());
  const Variant null = Variant::null();
  EXPECT_EQ(error_of([&] { null.to_double(); }), kInvalidUseOfNull);
  EXPECT_EQ(error_of([&] { null.to_long(); }), kInvalidUseOfNull);
  EXPECT_EQ(error_of([&] { null.to_currency(); }), kInvalidUseOfNull);
  EXPECT_EQ(error_of([&] { null.to_text(); }), kInvalidUseOfNull);
  EXPECT_EQ(error_of([&] { null.to_date(); }), kInvalidUseOfNull);
  EXPECT_EQ(error_of([&] { null.to_bool(); }), kInvalidUseOfNull);
  // Unlike to_text, this reader accepts Null. Numbers come out with a decimal comma.
  EXPECT_EQ(null.text_or_empty(), "");
  EXPECT_EQ(Variant(2.5).text_or_empty(), "2,5");
}

TEST(VariantTest, BytesConvertOnlyToText) {
  const Variant b(Bytes{'a', 'b'});
  EXPECT_EQ(b.to_text(), "ab");
  EXPECT_EQ(error_of([&] { b.to_double(); }), kTypeMismatch);
}

// Pairs that compare equal, across kinds.
TEST(VariantTest, EqualityAcrossKinds) {
  // True counts as -1, and a date equals its serial day number, so 1 January 2024 matches 45292.
  // The sum 0.1 + 0.2 equals 0.3 as Currency, though not in binary doubles.
  struct Case {
    Variant a, b;
    bool equal;
  } cases[] = {
      {12, 12.0, true},
      {12, cur("12"), true},
      {"12", 12, true},  // a numeric text against a number compares as numbers
      {"12,0", 12, true},
      {"012", "12", false},  // two texts compare as texts
      {"abc", "ABC", false},
      {"abc", 0, false},
      {true, -1, true},
      {false, 0, true},
      {Variant(), 0, true},
      {Variant(), "", true},
      {Variant(), Variant(), true},
      {Variant::null(), Variant::null(), false},
      {Variant::null(), 0, false},
      {cur("0.1") + cur("0.2"), cur("0.3"), true},
      {cur("0.3"), 0.3, true},
      {DateTime::from_parts(2024, 1, 1), 45292, true},
      {DateTime::from_parts(2024, 1, 1), "01/01/2024", true},
      {DateTime::from_parts(2024, 1, 1, 10), DateTime::from_parts(2024, 1, 1), false},
      {Bytes{1}, Bytes{1}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.text_or_empty() << " / " << c.b.text_or_empty();
    EXPECT_EQ(c.b == c.a, c.equal) << c.b.text_or_empty() << " / " << c.a.text_or_empty();
  }
}

TEST(VariantTest, OrderingAcrossKinds) {
  // Null sorts below everything it is paired with, and Empty sorts as zero against -1. The two
  // large integers are 2^53 and 2^53 + 1, which would become equal if they were compared as
  // doubles.
  struct Case {
    Variant low, high;
  } cases[] = {
      {Variant::null(), -1e300},
      {Variant::null(), Variant()},
      {Variant::null(), ""},
      {-1, Variant()},
      {"9", 10},       // numeric text compares as a number
      {1e300, "abc"},  // a number before a text that is no number
      {"ABC", "abc"},  // binary comparison of texts
      {"abc", "abd"},
      {cur("1.0001"), cur("1.0002")},
      {Variant(9'007'199'254'740'992LL), Variant(9'007'199'254'740'993LL)},
      {DateTime::from_parts(2023, 12, 31), DateTime::from_parts(2024, 1, 1)},
      {"zzz", Bytes{0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.low.compare(c.high), std::weak_ordering::less)
        << c.low.text_or_empty() << " < " << c.high.text_or_empty();
    EXPECT_EQ(c.high.compare(c.low), std::weak_ordering::greater);
  }
  // Ordering treats two Nulls as equivalent even though == between them is false, which lets a
  // sort place them together.
  EXPECT_EQ(Variant::null().compare(Variant::null()), std::weak_ordering::equivalent);
}

}  // namespace
}  // namespace vb
