/*
 * Converts between the server's text form and db::Value. On the way in, column_type maps a type
 * OID to a ColumnKind and decode_value picks the decoder for that kind. On the way out,
 * encode_parameter chooses the text from the value's own kind, adjusted by the OID of the
 * parameter. Dates, times and money amounts that cannot be parsed come back as the server's text
 * instead of raising an error. Nothing is kept between calls.
 */
#include "platform/db/value_codec.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/db/error.h"
#include "platform/db/literal.h"
#include "platform/db/recordset.h"
#include "platform/vb/error.h"

namespace db {
namespace {

// Reported as the defined size when the type modifier gives none or the type has no bound.
constexpr long kNoSize = -1;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a run of digits at `i` (at most `max_digits`); false when there is none.
bool read_number(std::string_view s, std::size_t& i, long& out, std::size_t max_digits = 9) {
  // Nine digits always fit a long, even one of 32 bits. Digits past the limit stay unread, so the
  // caller's next expect() fails on them.
  std::size_t start = i;
  out = 0;
  while (i < s.size() && i - start < max_digits && s[i] >= '0' && s[i] <= '9') {
    out = out * 10 + (s[i] - '0');
    ++i;
  }
  return i > start;
}

// Advances only on a match, so a failed call can also serve as a test for an optional character,
// as read_time does with the dot.
bool expect(std::string_view s, std::size_t& i, char c) {
  if (i < s.size() && s[i] == c) {
    ++i;
    return true;
  }
  return false;
}

// "hh:mm:ss[.ffffff]" at `i`, as microseconds since midnight.
bool read_time(std::string_view s, std::size_t& i, std::int64_t& micros) {
  long h, m, sec, frac = 0;
  if (!read_number(s, i, h, 2) || !expect(s, i, ':') || !read_number(s, i, m, 2) ||
      !expect(s, i, ':') || !read_number(s, i, sec, 2)) {
    return false;
  }
  if (expect(s, i, '.')) {
    std::size_t start = i;
    if (!read_number(s, i, frac, 6)) return false;
    // Pads the fraction to six digits: ".5" is read as 5 with one digit and becomes 500000.
    for (std::size_t n = i - start; n < 6; ++n) frac *= 10;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;  // beyond microseconds
  }
  // For "01:02:03.5" the bracket gives 3723 seconds, to which the 500000 microseconds are added.
  micros = ((h * 60 + m) * 60 + sec) * vb::DateTime::kMicrosPerSecond + frac;
  return true;
}

Value decode_date_time(std::string_view s, bool with_time) {
  // A Date has no infinity, so the two open ends become the last moment of year 9999 and the first
  // day of year 100.
  if (s == "infinity") return vb::DateTime::from_parts(9999, 12, 31, 23, 59, 59, 999999);
  if (s == "-infinity") return vb::DateTime::from_parts(100, 1, 1);
  std::size_t i = 0;
  long y, mo, d;
  std::int64_t t = 0;
  bool ok = read_number(s, i, y) && expect(s, i, '-') && read_number(s, i, mo, 2) &&
            expect(s, i, '-') && read_number(s, i, d, 2);
  // The increment steps over the separator before read_time starts. A text that ends after the
  // date keeps t at zero, which is midnight. What follows the seconds, such as the "-03" of a
  // timestamptz, is not read, so the value is the clock time as the server wrote it.
  if (ok && with_time && i < s.size()) ok = (s[i] == ' ' || s[i] == 'T') && read_time(s, ++i, t);
  if (ok && s.find(" BC") == std::string_view::npos) {
    if (auto date = vb::DateTime::try_from_parts(static_cast<int>(y), static_cast<int>(mo),
                                                 static_cast<int>(d))) {
      return vb::DateTime::from_micros(date->micros() + t);
    }
  }
  return Value(std::string(s));  // outside the range a Date holds: the server's text
}

// The count starts from zero, so the value carries the day that zero microseconds stands for. A
// zone offset after a timetz is not applied.
Value decode_time(std::string_view s) {
  std::size_t i = 0;
  std::int64_t t = 0;
  if (!read_time(s, i, t)) return Value(std::string(s));
  return vb::DateTime::from_micros(t);
}

Value decode_double(std::string_view s) {
  if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (s == "Infinity") return std::numeric_limits<double>::infinity();
  if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  double d = 0;
  std::from_chars(s.data(), s.data() + s.size(), d);
  return d;
}

// A numeric beyond Currency, or with more than four decimals, as the nearest Double; a value
// too large for a Double raises Overflow (6) rather than reading as some other number, while one
// too small to hold reads as zero.
Value decode_numeric_as_double(std::string_view s) {
  double d = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  // from_chars reports too large and too small alike and leaves d untouched. A nonzero digit
  // before the point tells them apart: a 1 with 400 zeros raises, while "0." with 400 zeros and a
  // 1 reads as zero.
  if (ec == std::errc::result_out_of_range) {
    const std::string_view whole = s.substr(0, s.find('.'));
    if (whole.find_first_of("123456789") != std::string_view::npos) vb::raise(vb::kOverflow);
    return !s.empty() && s[0] == '-' ? -0.0 : 0.0;
  }
  return d;
}

// Exact as Currency whenever the value has at most four decimals and lies within its range,
// so every amount of a money column (numeric(19,4)) reads back to the ten-thousandth.
Value decode_numeric(std::string_view s) {
  // These have no digits to count and no Currency form, so they go straight to the Double decoder.
  if (s == "NaN" || s == "Infinity" || s == "-Infinity") return decode_double(s);
  const std::size_t dot = s.find('.');
  const std::size_t int_digits =
      (dot == std::string_view::npos ? s.size() : dot) - ((!s.empty() && s[0] == '-') ? 1 : 0);
  // Trailing zeros do not count as decimals: "-123.4500" has three integer digits and two
  // decimals, and "10.0000" has none because the last character that is not a zero is the dot
  // itself.
  std::size_t decimals = 0;
  if (dot != std::string_view::npos) {
    const std::size_t last = s.find_last_not_of('0');
    decimals = last > dot ? last - dot : 0;
  }
  // Currency's largest whole part has 15 digits, so longer numbers skip the parse. Those of 15
  // digits may still be out of range, which the catch below deals with.
  if (int_digits <= 15 && decimals <= 4) {
    try {
      if (auto c = vb::Currency::parse(s)) return *c;
    } catch (const vb::RuntimeError&) {
      // Beyond Currency's range (above 922337203685477.5807): read as a Double below.
    }
  }
  return decode_numeric_as_double(s);
}

// Drops the currency sign and the grouping commas: "-$1,234.56" becomes "-1234.56". A minus or an
// opening bracket anywhere marks a negative amount, and a dot is taken as the decimal mark.
Value decode_money(std::string_view s) {
  bool negative = s.find('-') != std::string_view::npos || s.find('(') != std::string_view::npos;
  std::string plain = negative ? "-" : "";
  for (char c : s) {
    if ((c >= '0' && c <= '9') || c == '.') plain += c;
  }
  if (auto c = vb::Currency::parse(plain)) return *c;
  return Value(std::string(s));
}

// Each pair of digits makes one byte: "\x4a6f" gives 4 * 16 + 10 = 74 and 6 * 16 + 15 = 111. A
// text without the "\x" prefix gives an empty value.
Value decode_bytes(std::string_view s) {
  Bytes out;
  if (s.size() >= 2 && s[0] == '\\' && s[1] == 'x') {
    out.reserve((s.size() - 2) / 2);
    for (std::size_t i = 2; i + 1 < s.size(); i += 2) {
      out.push_back(static_cast<std::uint8_t>(hex_digit(s[i]) * 16 + hex_digit(s[i + 1])));
    }
  }
  return Value(std::move(out));
}

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string time_text(const vb::DateTime& d) {
  std::string t = fmt::format("{:02}:{:02}:{:02}", d.hour(), d.minute(), d.second());
  if (d.microsecond() != 0) t += fmt::format(".{:06}", d.microsecond());
  return t;
}

// The time-only types are left out, so encode_parameter does not turn a blank text into the empty
// date for them.
bool is_date_type(unsigned t) {
  return t == oid::kDate || t == oid::kTimestamp || t == oid::kTimestampTz;
}

std::string hex_bytes(const Bytes& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\\x";
  out.reserve(bytes.size() * 2 + 2);
  for (std::uint8_t b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

}  // namespace

ColumnType column_type(unsigned t, int typmod) {
  switch (t) {
    case oid::kBool:
      return {ColumnKind::Boolean, adBoolean, 2};
    case oid::kInt2:
      return {ColumnKind::Integer, adSmallInt, 2};
    case oid::kInt4:
      return {ColumnKind::Integer, adInteger, 4};
    case oid::kOid:
      // An OID is unsigned and can exceed a 32-bit signed integer, so it is reported as a big
      // integer.
      return {ColumnKind::Integer, adBigInt, 8};
    case oid::kInt8:
      return {ColumnKind::Integer, adBigInt, 8};
    case oid::kFloat4:
      return {ColumnKind::Double, adSingle, 4};
    case oid::kFloat8:
      return {ColumnKind::Double, adDouble, 8};
    case oid::kNumeric:
      // The modifier is the precision shifted left 16 bits, plus the scale, plus 4. For
      // numeric(19,4) it is 1245192; taking off 4 and shifting right gives 19.
      return {ColumnKind::Numeric, adNumeric, typmod >= 4 ? ((typmod - 4) >> 16) : kNoSize};
    case oid::kMoney:
      return {ColumnKind::Money, adCurrency, 8};
    case oid::kDate:
      return {ColumnKind::Date, adDate, 8};
    case oid::kTime:
    case oid::kTimeTz:
      return {ColumnKind::Time, adDBTime, 8};
    case oid::kTimestamp:
    case oid::kTimestampTz:
      return {ColumnKind::Timestamp, adDBTimeStamp, 16};
    case oid::kBytea:
      return {ColumnKind::Bytes, adLongVarBinary, kNoSize};
    case oid::kUuid:
      return {ColumnKind::Guid, adGUID, 16};
    case oid::kVarchar:
    case oid::kBpchar:
      // The modifier is the declared length plus 4, so varchar(50) carries 54. Without a declared
      // length it is negative and the size is unknown.
      return {ColumnKind::Text, adVarWChar, typmod >= 4 ? typmod - 4 : kNoSize};
    case oid::kJson:
    case oid::kJsonb:
    case oid::kXml:
      return {ColumnKind::Text, adLongVarWChar, kNoSize};
    default:
      return {ColumnKind::Text, adVarWChar, kNoSize};
  }
}

Value decode_value(std::string_view s, ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Text:
      return Value(std::string(s));
    case ColumnKind::Guid:
      return Value(upper_ascii(s));
    case ColumnKind::Boolean:
      return Value(!s.empty() && s[0] == 't');
    case ColumnKind::Integer: {
      // n stays zero when the text does not begin with a number.
      long long n = 0;
      std::from_chars(s.data(), s.data() + s.size(), n);
      return Value(n);
    }
    case ColumnKind::Double:
      return decode_double(s);
    case ColumnKind::Numeric:
      return decode_numeric(s);
    case ColumnKind::Money:
      return decode_money(s);
    case ColumnKind::Date:
      return decode_date_time(s, false);
    case ColumnKind::Time:
      return decode_time(s);
    case ColumnKind::Timestamp:
      return decode_date_time(s, true);
    case ColumnKind::Bytes:
      return decode_bytes(s);
  }
  // Reached only by a kind outside the enumeration, which then reads as plain text.
  return Value(std::string(s));
}

std::optional<std::string> encode_parameter(const Value& v, unsigned t) {
  using Kind = Value::Kind;
  switch (v.kind()) {
    case Kind::Empty:
    case Kind::Null:
      return std::nullopt;
    case Kind::Boolean:
      if (t == oid::kBool) return std::string(v.as_bool() ? "true" : "false");
      // A parameter that is not boolean gets 1 for True, not the -1 that VB uses when it converts
      // True to a number.
      return std::string(v.as_bool() ? "1" : "0");
    case Kind::Integer:
      return std::to_string(v.as_integer());
    case Kind::Double: {
      double d = v.as_double();
      // Spelled out because fmt would write "nan" and "inf", whereas decode_double expects the
      // names used here.
      if (std::isnan(d)) return std::string("NaN");
      if (std::isinf(d)) return std::string(d > 0 ? "Infinity" : "-Infinity");
      // Gives the shortest text that reads back as the same Double, so 0.1 is sent as "0.1".
      return fmt::format("{}", d);
    }
    case Kind::Currency:
      return v.as_currency().to_string();
    case Kind::Text: {
      const std::string& s = v.as_text();
      // Runs before the other text cases, so even a text that would be replaced below is checked
      // first.
      check_storable_text(s, "O texto");
      // The search finds nothing both for an empty text and for one made only of spaces, so both
      // count as the empty date.
      if (is_date_type(t) && s.find_first_not_of(' ') == std::string::npos) {
        return std::string("1900-01-01 00:00:00");
      }
      if (auto guid = bare_guid(s)) return *guid;
      return s;
    }
    case Kind::Date: {
      vb::DateTime d = v.as_date();
      // The type of the parameter decides which half of the value is sent: a date drops the time
      // and a time drops the day.
      if (t == oid::kDate) return fmt::format("{:04}-{:02}-{:02}", d.year(), d.month(), d.day());
      if (t == oid::kTime || t == oid::kTimeTz) return time_text(d);
      return d.to_iso();  // microseconds only when there are any
    }
    case Kind::Bytes:
      return hex_bytes(v.as_bytes());
  }
  return std::nullopt;
}

}  // namespace db
