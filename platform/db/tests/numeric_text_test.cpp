#include "platform/db/numeric_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/value_codec.h"
#include "platform/vb/format.h"
#include "platform/vb/regional.h"

namespace {

db::Value read(const std::string& numeric) {
  return db::decode_value(numeric, db::ColumnKind::Numeric);
}
// What a list wrote of the column before: the value the recordset reads, through the runtime.
std::string standard_of_value(const std::string& numeric) {
  std::string out;
  vb::FormatStandard(read(numeric), out);
  return out;
}

// A numeric(19,4) column's text of `raw` ten-thousandths, as the server sends it.
std::string server_text(std::int64_t raw) {
  const std::uint64_t magnitude =
      raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  std::string fraction = std::to_string(magnitude % 10000);
  return (raw < 0 ? "-" : "") + std::to_string(magnitude / 10000) + "." +
         std::string(4 - fraction.size(), '0') + fraction;
}

vb::Regional point_regional() {
  vb::Regional r;
  r.decimal_separator = '.';
  r.thousands_separator = ',';
  return r;
}

// The texts written from the column's text: the halves of a cent away from zero, amounts that
// round to zero without a sign, the thousands, texts of an unconstrained numeric, and those
// left to the runtime (too many whole digits, decimals past the fourth, NaN, beyond Currency).
TEST(NumericTextTest, WritesTheRuntimesTextsStraightFromTheServersText) {
  struct Case {
    const char* numeric;
    const char* standard;
    const char* plain;
  };
  const std::vector<Case> cases = {
      {"0.0000", "0,00", "0"},
      {"-0.0000", "0,00", "0"},
      {"0.0049", "0,00", "0,0049"},
      {"0.0050", "0,01", "0,005"},
      {"-0.0049", "0,00", "-0,0049"},
      {"-0.0050", "-0,01", "-0,005"},
      {"1234.5000", "1.234,50", "1234,5"},
      {"-1234.5650", "-1.234,57", "-1234,565"},
      {"999.9950", "1.000,00", "999,995"},
      {"5.0000", "5,00", "5"},
      {"12345678901234.9999", "12.345.678.901.235,00", "12345678901234,9999"},
      {"-99999999999999.9950", "-100.000.000.000.000,00", "-99999999999999,995"},
      {"7", "7,00", "7"},
      {"7.", "7,00", "7"},
      {"0012.50", "12,50", "12,5"},
      {"2.500000", "2,50", "2,5"},
      {"1.00005", "1,00", "1,00005"},
      {"123456789012345.1234", "123.456.789.012.345,12", "123456789012345,1234"},
      {"1000000000000000", "1.000.000.000.000.000,00", "1E+15"},
      {"NaN", "NaN", "NaN"},
  };
  std::string out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numeric);
    EXPECT_EQ(db::numeric_standard_text(c.numeric, out), standard_of_value(c.numeric));
    EXPECT_EQ(out, c.standard);
    EXPECT_EQ(db::numeric_plain_text(c.numeric, out), read(c.numeric).text_or_empty());
    EXPECT_EQ(out, c.plain);
  }
}

// Every width of the whole part on both sides of each rounding point, and values spread over
// the range, in both regional forms: the same texts as the runtime's.
TEST(NumericTextTest, MatchesTheRuntimeOverTheWholeRange) {
  std::vector<std::int64_t> raws;
  for (std::int64_t unit = 1; unit < INT64_MAX / 10; unit *= 10)
    for (std::int64_t d : {-10000, -51, -50, -49, -1, 0, 1, 49, 50, 51, 9949, 9950, 10000})
      raws.push_back(unit * 7 + d), raws.push_back(-(unit * 7 + d)), raws.push_back(unit * 10 - 50);
  std::uint64_t x = 88172645463325252ULL;
  for (int i = 0; i < 3000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    raws.push_back(static_cast<std::int64_t>(x) >> (i % 63));
  }
  raws.push_back(INT64_MAX);
  raws.push_back(INT64_MIN);
  std::string out;
  for (const vb::Regional& r : {vb::Regional(), point_regional()}) {
    vb::RegionalScope scope(r);
    for (std::int64_t raw : raws) {
      const std::string numeric = server_text(raw);
      SCOPED_TRACE(testing::Message() << numeric << ", mark " << r.decimal_separator);
      ASSERT_EQ(db::numeric_standard_text(numeric, out), standard_of_value(numeric));
      ASSERT_EQ(db::numeric_plain_text(numeric, out), read(numeric).text_or_empty());
    }
  }
}

}  // namespace
