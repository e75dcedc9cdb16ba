#include "platform/db/numeric_text.h"

#include <cstdint>
#include <optional>

#include "platform/db/value_codec.h"
#include "platform/vb/format.h"
#include "platform/vb/regional.h"

namespace db {

namespace {

// A numeric's text as ten-thousandths: an optional '-', one to fourteen whole digits and at
// most four decimals that are not zeros. The recordset reads every such text as the Currency
// of that magnitude, which the routines below write as the runtime writes that Currency; any
// other text is left to the runtime (nullopt).
struct Amount {
  bool negative = false;
  std::uint64_t magnitude = 0;
};

constexpr int kMaxWholeDigits = 14;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<Amount> read_amount(std::string_view s) {
  Amount a;
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') a.negative = true, ++i;
  const std::size_t start = i;
  std::uint64_t whole = 0;
  for (; i < s.size() && is_digit(s[i]); ++i)
    whole = whole * 10 + static_cast<unsigned>(s[i] - '0');
  if (i == start || i - start > kMaxWholeDigits) return std::nullopt;
  std::uint64_t fraction = 0;
  int decimals = 0;
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && is_digit(s[i]); ++i, ++decimals) {
      if (decimals < 4)
        fraction = fraction * 10 + static_cast<unsigned>(s[i] - '0');
      else if (s[i] != '0')
        return std::nullopt;
    }
  }
  if (i != s.size()) return std::nullopt;
  for (; decimals < 4; ++decimals) fraction *= 10;
  a.magnitude = whole * 10000 + fraction;
  return a;
}

// Writes the digits of `n` backwards ending at `end`, with `separator` between groups of three
// when there is one; returns where they begin.
char* whole_digits(std::uint64_t n, char* end, std::optional<char> separator) {
  int written = 0;
  do {
    if (separator && written > 0 && written % 3 == 0) *--end = *separator;
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
    ++written;
  } while (n != 0);
  return end;
}

Value value_of(std::string_view numeric) { return decode_value(numeric, ColumnKind::Numeric); }

}  // namespace

std::string_view numeric_standard_text(std::string_view numeric, std::string& out) {
  const std::optional<Amount> a = read_amount(numeric);
  if (!a) return vb::FormatStandard(value_of(numeric), out);
  const std::uint64_t cents = a->magnitude / 100 + (a->magnitude % 100 >= 50 ? 1 : 0);
  const vb::Regional& r = vb::regional();
  // At most 14 digits, 4 separators, the sign, the decimal separator and two decimals.
  char buffer[32];
  char* const end = buffer + sizeof buffer;
  char* at = end;
  *--at = static_cast<char>('0' + cents % 10);
  *--at = static_cast<char>('0' + cents / 10 % 10);
  *--at = r.decimal_separator;
  at = whole_digits(cents / 100, at, r.thousands_separator);
  if (a->negative && cents != 0) *--at = '-';
  out.assign(at, end);
  return out;
}

std::string_view numeric_plain_text(std::string_view numeric, std::string& out) {
  const std::optional<Amount> a = read_amount(numeric);
  if (!a) {
    out = value_of(numeric).text_or_empty();
    return out;
  }
  char buffer[32];
  char* const end = buffer + sizeof buffer;
  char* at = end;
  std::uint64_t fraction = a->magnitude % 10000;
  if (fraction != 0) {
    int shown = 4;
    while (fraction % 10 == 0) fraction /= 10, --shown;
    for (; shown > 0; --shown, fraction /= 10) *--at = static_cast<char>('0' + fraction % 10);
    *--at = vb::regional().decimal_separator;
  }
  at = whole_digits(a->magnitude / 10000, at, std::nullopt);
  if (a->negative && a->magnitude != 0) *--at = '-';
  out.assign(at, end);
  return out;
}

}  // namespace db
