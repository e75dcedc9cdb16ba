/*
 * Reads numbers from text and writes them back as text. Reading goes in two steps: the text is
 * first taken apart into a NumberText, which drops blanks, thousands marks and the currency
 * symbol, and to_double then rebuilds a plain text with "." for std::from_chars. parse_number and
 * parse_currency share the regional reader, while Val scans for itself and joins the common path
 * at radix_value, read_exponent and to_double. The functions taking a Variant mostly hand the work
 * to the Variant's own conversions.
 */
#include "platform/vb/convert.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/vb/decimal_digits.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"

namespace vb {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "&H..." / "&O...": the digits after the prefix; the value is signed 16 bits when it fits
// four hex digits (or 0177777 octal), else signed 32 bits. nullopt beyond 32 bits.
std::optional<double> radix_value(std::string_view digits, int base) {
  // The digits must already be valid for the base, as hex_value gives -1 for others. The limit is
  // tested after each digit, so the 64-bit value cannot overflow however long the text is; no
  // digits give 0.
  std::uint64_t value = 0;
  for (char c : digits) {
    value = value * base + hex_value(c);
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  // Hex goes by the digits written, leading zeros included: "FFFF" is -1, but "0FFFF" has five
  // digits and is 65535. Octal goes by the value alone.
  const bool small = base == 16 ? digits.size() <= 4 : value <= 0177777;
  if (small) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// A decimal number taken apart: sign, digits and exponent, as read from text.
struct NumberText {
  bool negative = false;
  // Digits only, without separators, kept as text so that parse_currency can pass them on without
  // a binary rounding.
  std::string whole;
  std::string fraction;
  long exponent = 0;
  bool has_exponent = false;
  // When set it is the complete value, and to_double looks at no other field.
  std::optional<double> radix;  // "&H"/"&O" values
};

bool read_radix(std::string_view s, NumberText& n) {
  if (s.size() < 3 || s[0] != '&') return false;
  const char p = static_cast<char>(s[1] | 0x20);
  if (p != 'h' && p != 'o') return false;
  const int base = p == 'h' ? 16 : 8;
  const std::string_view digits = s.substr(2);
  for (char c : digits) {
    const int v = hex_value(c);
    if (v < 0 || v >= base) return false;
  }
  n.radix = radix_value(digits, base);
  return n.radix.has_value();
}

// Sign and currency symbol before the number, in either order, blanks between.
std::string_view read_prefix(std::string_view s, NumberText& n) {
  // An empty symbol must be skipped, since it would match at every position.
  const std::string& symbol = regional().currency_symbol;
  bool sign = false;
  bool currency = false;
  // Each of the two is taken once at most, so the loop ends by its third round. In "--5" the
  // second sign stays in the text, and the digit reader then refuses it.
  for (;;) {
    if (!sign && !s.empty() && (s[0] == '-' || s[0] == '+')) {
      n.negative = s[0] == '-';
      sign = true;
      s.remove_prefix(1);
    } else if (!currency && !symbol.empty() && s.substr(0, symbol.size()) == symbol) {
      currency = true;
      s.remove_prefix(symbol.size());
    } else {
      return s;
    }
    s = trim(s);
  }
}

bool read_exponent(std::string_view s, NumberText& n) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  long e = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return false;
    // The exponent stops growing once it reaches 100000, so it cannot overflow, yet it stays far
    // beyond what a double holds. Later digits are still checked to be digits.
    if (e < 100000) e = e * 10 + (s[i] - '0');
  }
  n.exponent = negative ? -e : e;
  n.has_exponent = true;
  return true;
}

// Reads text in the regional form; false when it is not a number.
bool read_number_text(std::string_view text, NumberText& n) {
  std::string_view s = trim(text);
  if (read_radix(s, n)) return true;
  s = read_prefix(s, n);
  const Regional& r = regional();
  std::size_t i = 0;
  // Thousands separators are skipped anywhere after the first digit, without checking groups of
  // three; one before the first digit ends the whole part.
  for (; i < s.size(); ++i) {
    if (is_digit(s[i]))
      n.whole += s[i];
    else if (s[i] != r.thousands_separator || n.whole.empty())
      break;
  }
  if (i < s.size() && s[i] == r.decimal_separator) {
    for (++i; i < s.size() && is_digit(s[i]); ++i) n.fraction += s[i];
  }
  // One side of the decimal mark may be empty, so with a decimal comma ",5" and "5," are numbers
  // but "," is not.
  if (n.whole.empty() && n.fraction.empty()) return false;
  // Only an exponent may follow the digits, and it must reach the end of the text; this is where
  // IsNumeric refuses "12 abc".
  if (i < s.size()) {
    const char e = static_cast<char>(s[i] | 0x20);
    if (e != 'e' && e != 'd') return false;
    return read_exponent(s.substr(i + 1), n);
  }
  return true;
}

std::optional<double> to_double(const NumberText& n) {
  if (n.radix) return n.radix;
  // std::from_chars takes no leading "+", so only a minus is written, and a missing whole part
  // becomes "0".
  std::string text = n.negative ? "-" : "";
  text += n.whole.empty() ? "0" : n.whole;
  if (!n.fraction.empty()) text += "." + n.fraction;
  if (n.has_exponent) text += fmt::format("e{}", n.exponent);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The same error code stands for too large and too small, so the size of the number decides.
  // "1e-400" gives 1 - 400 = -399 and becomes 0; "1e400" gives 401 and is refused.
  if (ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large is not a number a Double holds.
    const long magnitude =
        static_cast<long>(n.whole.find_first_not_of('0') == std::string::npos ? 0
                                                                              : n.whole.size()) +
        n.exponent;
    if (magnitude < 0) return 0.0;
    return std::nullopt;
  }
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  NumberText n;
  if (!read_number_text(text, n)) return std::nullopt;
  return to_double(n);
}

std::optional<Currency> parse_currency(std::string_view text) {
  NumberText n;
  if (!read_number_text(text, n)) return std::nullopt;
  if (n.radix || n.has_exponent) {
    const auto d = to_double(n);
    // The text has already been read as a number, so an empty result here means it is too large,
    // not malformed.
    if (!d) raise(kOverflow);
    return Currency::from_double(*d);
  }
  std::string plain = n.negative ? "-" : "";
  plain += n.whole.empty() ? "0" : n.whole;
  if (!n.fraction.empty()) plain += "." + n.fraction;
  return Currency::parse(plain);
}

double Val(std::string_view text) {
  // "1 2 3" is therefore read as 123.
  std::string compact;  // Val ignores blanks anywhere
  for (char c : text)
    if (!is_blank(c)) compact += c;
  std::string_view s = compact;
  NumberText n;
  if (s.size() >= 2 && s[0] == '&') {
    const char p = static_cast<char>(s[1] | 0x20);
    const int base = p == 'h' ? 16 : p == 'o' ? 8 : 0;
    if (base == 0) return 0;
    std::size_t end = 2;
    while (end < s.size() && hex_value(s[end]) >= 0 && hex_value(s[end]) < base) ++end;
    // Eight hex digits always fit 32 bits, but eleven octal digits may not, and the value is then
    // 0. "&H" with no digits after it also gives 0.
    return radix_value(s.substr(2, std::min<std::size_t>(end - 2, base == 16 ? 8 : 11)), base)
        .value_or(0);
  }
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) n.negative = s[i++] == '-';
  for (; i < s.size() && is_digit(s[i]); ++i) n.whole += s[i];
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && is_digit(s[i]); ++i) n.fraction += s[i];
  if (n.whole.empty() && n.fraction.empty()) return 0;
  // The letter counts as an exponent only when digits follow it. "5 days" is compacted to "5days",
  // no digit follows the "d", and the result is 5.
  if (i + 1 < s.size() && ((s[i] | 0x20) == 'e' || (s[i] | 0x20) == 'd')) {
    std::size_t j = i + 1;
    if (s[j] == '-' || s[j] == '+') ++j;
    std::size_t k = j;
    while (k < s.size() && is_digit(s[k])) ++k;
    if (k > j) read_exponent(s.substr(i + 1, k - i - 1), n);
  }
  const auto value = to_double(n);
  // Val does not raise on a number too large for a double; it returns an infinity with the sign of
  // the text.
  if (value) return *value;
  return n.negative ? -HUGE_VAL : HUGE_VAL;
}

double Val(const char* text) { return Val(std::string_view(text ? text : "")); }
double Val(const std::string& text) { return Val(std::string_view(text)); }
double Val(const Variant& v) { return Val(std::string_view(v.to_text())); }

bool IsNumeric(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Boolean:
    case Variant::Kind::Integer:
    case Variant::Kind::Double:
    case Variant::Kind::Currency:
      return true;
    case Variant::Kind::Text:
      return parse_number(v.as_text()).has_value();
    default:
      return false;
  }
}

bool IsDate(const Variant& v) {
  if (v.kind() == Variant::Kind::Date) return true;
  return v.kind() == Variant::Kind::Text && parse_date(v.as_text()).has_value();
}

double CDbl(const Variant& v) { return v.to_double(); }
long CLng(const Variant& v) { return static_cast<long>(v.to_long()); }
int CInt(const Variant& v) { return v.to_int(); }
Currency CCur(const Variant& v) { return v.to_currency(); }
DateTime CDate(const Variant& v) { return v.to_date(); }
std::string CStr(const Variant& v) { return v.to_text(); }
bool CBool(const Variant& v) { return v.to_bool(); }

}  // namespace vb

namespace vb {

// At most 15 significant digits, trailing zeros dropped; exponent form below 1E-4 and from 1E+15
// on, the way CStr writes a Double.
std::string number_text(double x) {
  // Taken first so that negative zero shows no sign and the code below can count on a digit other
  // than 0.
  if (x == 0) return "0";
  const char sep = regional().decimal_separator;
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return fmt::format("{}1{}#INF", x < 0 ? "-" : "", sep);
  // A whole number below 1e15 keeps all its digits and shows no separator.
  if (x == std::trunc(x) && std::fabs(x) < 1e15) return std::to_string(static_cast<long long>(x));
  DecimalDigits parts = decimal_digits(x, 15);
  std::string digits = std::move(parts.digits);
  const int exponent = parts.exponent;
  // x is not 0 here, so at least one digit remains and digits[0] exists.
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string text = x < 0 ? "-" : "";
  // 0.0001 has exponent -4 and is still written out, with three zeros after the separator; 0.00001
  // becomes 1E-05.
  if (exponent < -4 || exponent >= 15) {
    text += digits[0];
    if (digits.size() > 1) text += sep + digits.substr(1);
    text += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
  } else if (exponent < 0) {
    text += '0';
    text += sep;
    text += std::string(-exponent - 1, '0') + digits;
  } else {
    // For 1234.5 the digits are "12345" and the exponent is 3, so four digits stand before the
    // separator.
    const auto whole = static_cast<std::size_t>(exponent + 1);
    // Whole numbers of this size were returned above, but rounding to 15 digits can leave no
    // decimals: 2.0000000000000004 keeps only the digit "2".
    if (digits.size() <= whole) {
      text += digits + std::string(whole - digits.size(), '0');
    } else {
      text += digits.substr(0, whole);
      text += sep;
      text += digits.substr(whole);
    }
  }
  return text;
}

std::string number_text(Currency c) {
  std::string text = c.to_string();
  const auto dot = text.find('.');
  if (dot != std::string::npos) text[dot] = regional().decimal_separator;
  return text;
}

}  // namespace vb
