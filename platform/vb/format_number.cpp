// vb::Format's numeric sections: the decimal digits a value is written from, rounded half away
// from zero on the digits the user sees, and the placeholders, grouping, percent and exponent
// of a numeric mask.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/decimal_digits.h"
#include "platform/vb/format_parts.h"
#include "platform/vb/regional.h"

namespace vb::format_parts {

// ---------------------------------------------------------------------------------------------
// Decimal values. Formatting works on decimal digits so that rounding is done on the value the
// user sees, never on a binary double.

void normalise(Decimal& d) {
  // Leaves the one form the other functions expect: no zeros at either end, and zero as empty
  // digits with point 0. "00120" with point 5 becomes "12" with point 3, still 120. The sign is
  // left alone, so a zero may still be marked negative.
  const std::size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  d.digits.erase(0, lead);
  d.point -= static_cast<int>(lead);
  // Trailing zeros go without touching `point`, which counts places from the left end of the
  // digits.
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// raw × 10^-scale, exactly.
Decimal decimal_of_scaled(std::int64_t raw, int scale) {
  Decimal d;
  d.negative = raw < 0;
  // Negating in unsigned arithmetic also gives the right magnitude for the smallest int64, which
  // has no positive counterpart.
  const std::uint64_t magnitude =
      raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  d.digits = std::to_string(magnitude);
  // `point` is how many digits stand before the decimal point and may be negative: raw 5 with
  // scale 4 gives 1 - 4 = -3, that is 0.0005.
  d.point = static_cast<int>(d.digits.size()) - scale;
  normalise(d);
  return d;
}

// The 15 significant digits a double is shown with.
Decimal decimal_of_double(double x) {
  Decimal d;
  // Infinities and NaN, like zero, return the Decimal with no digits and so format as 0.
  if (x == 0 || !std::isfinite(x)) return d;
  d.negative = x < 0;
  DecimalDigits digits = decimal_digits(x, 15);
  d.digits = std::move(digits.digits);
  // The exponent belongs to the first digit, so 2.5, with exponent 0, has one digit before the
  // point.
  d.point = digits.exponent + 1;
  normalise(d);
  return d;
}

// Half away from zero, to `decimals` places after the point.
void round_to(Decimal& d, int decimals) {
  // The number of leading digits that survive. When it reaches the end of the digits there is
  // nothing to round.
  const int keep = d.point + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  // The first digit dropped would be a zero in front of the stored ones, so the value rounds to
  // zero: 0.004 to one place has keep = -2 + 1 = -1.
  if (keep < 0) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  // With `keep` at 0 this looks at the first digit: 0.006 to two places drops the "6", rounds up
  // from no digits at all and becomes "1" with point -1, that is 0.01.
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    // Every kept digit was a 9, so the carry needs a new place in front: 9.99 to one place goes
    // from "99" to "00" to "100", and the point moves from 1 to 2.
    if (i < 0) {
      d.digits.insert(0, "1");
      ++d.point;
    } else {
      ++d.digits[i];
    }
  }
  // Removes the zeros a carry leaves and brings a value rounded away entirely to the usual zero
  // form.
  normalise(d);
}

std::string whole_digits(const Decimal& d) {
  // A value below 1 has no whole digits, not a "0"; number_parts adds the zeros the mask asks for.
  if (d.is_zero() || d.point <= 0) return {};
  std::string whole = d.digits.substr(0, std::min<std::size_t>(d.point, d.digits.size()));
  // Puts back zeros that normalise removed: 1200 is held as "12" with point 4.
  whole.append(d.point - whole.size(), '0');
  return whole;
}

std::string fraction_digits(const Decimal& d, int count) {
  std::string fraction;
  for (int i = 0; i < count; ++i) {
    // Places outside the stored digits read as zero: 0.05 is "5" with point -1, so two places give
    // "05". Nothing is rounded here, so round_to must have run before.
    const int at = d.point + i;
    fraction += at >= 0 && at < static_cast<int>(d.digits.size()) ? d.digits[at] : '0';
  }
  return fraction;
}

// ---------------------------------------------------------------------------------------------
// Numeric sections.

std::vector<NumToken> number_tokens(const Section& section) {
  using K = NumToken::Kind;
  std::vector<NumToken> tokens;
  bool point_seen = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const Unit& u = section[i];
    const char c = u.raw();
    if (c == '0' || c == '#') {
      tokens.push_back({K::Digit, u.text});
    } else if (c == '.' && !point_seen) {
      // Only the first "." is the decimal place; later ones become literals.
      point_seen = true;
      tokens.push_back({K::Point, u.text});
    } else if (c == ',') {
      tokens.push_back({K::Comma, u.text});
    } else if (c == '%') {
      tokens.push_back({K::Percent, u.text});
    } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
               (section[i + 1].raw() == '+' || section[i + 1].raw() == '-')) {
      // Takes the sign along with the "E" and steps `i` past it. An "E" with no sign after it is a
      // literal.
      tokens.push_back({K::Exponent, u.text, section[++i].raw()});
    } else {
      tokens.push_back({K::Literal, u.text});
    }
  }
  return tokens;
}

NumberLayout number_layout(const Section& section) {
  using K = NumToken::Kind;
  // The first loop finds the point and exponent, because the counts that follow depend on where
  // the whole part and the fraction end.
  NumberLayout L;
  L.tokens = number_tokens(section);
  const int size = static_cast<int>(L.tokens.size());
  for (int i = 0; i < size; ++i) {
    if (L.tokens[i].kind == K::Point && L.point < 0 && L.exponent < 0) L.point = i;
    if (L.tokens[i].kind == K::Exponent && L.exponent < 0) L.exponent = i;
    if (L.tokens[i].kind == K::Percent) L.percent = true;
  }
  L.whole_end = L.point >= 0 ? L.point : (L.exponent >= 0 ? L.exponent : size);
  int pending_commas = 0;
  for (int i = 0; i < L.whole_end; ++i) {
    const NumToken& t = L.tokens[i];
    // A comma's meaning is known only later: if another digit follows it means grouping, and those
    // still pending after the last whole digit each divide by 1000. "#,##0," does both. Commas
    // before the first digit count for nothing.
    if (t.kind == K::Comma && L.whole_places > 0) ++pending_commas;
    if (t.kind != K::Digit) continue;
    if (pending_commas > 0) L.grouping = true;
    pending_commas = 0;
    ++L.whole_places;
    // Counts the places from the first "0" rightwards, so "#,##0" has a minimum of 1 and "0##" one
    // of 3.
    if (t.text[0] == '0' && L.whole_min == 0)
      L.whole_min = 1;
    else if (L.whole_min > 0)
      ++L.whole_min;
  }
  L.thousands_scale = pending_commas;
  const int fraction_end = L.exponent >= 0 ? L.exponent : size;
  for (int i = L.point + 1; L.point >= 0 && i < fraction_end; ++i) {
    if (L.tokens[i].kind != K::Digit) continue;
    ++L.fraction_places;
    // The position of the last "0" seen, so "0.0#0#" has four places and always shows three.
    if (L.tokens[i].text[0] == '0') L.fraction_min = L.fraction_places;
  }
  // Marks the masks format_scaled can write, those with no literals, percent, scaling or exponent
  // to place.
  L.plain = L.exponent < 0 && !L.percent && L.thousands_scale == 0 && L.whole_places > 0 &&
            std::all_of(L.tokens.begin(), L.tokens.end(), [](const NumToken& t) {
              return t.kind == K::Digit || t.kind == K::Point || t.kind == K::Comma;
            });
  bool zero_seen = false;
  for (int i = L.exponent + 1; L.exponent >= 0 && i < size; ++i) {
    if (L.tokens[i].kind != NumToken::Kind::Digit) continue;
    zero_seen |= L.tokens[i].text[0] == '0';
    if (zero_seen) ++L.exponent_min;
  }
  return L;
}

// Moves the point so that `whole_places` digits stand before it and rounds the mantissa;
// returns the power of ten taken out.
int to_scientific(Decimal& d, int whole_places, int fraction_places) {
  if (d.is_zero()) return 0;
  // Without whole placeholders one digit still goes before the point, and 12345 becomes 1.2345
  // with exponent 4.
  const int width = std::max(whole_places, 1);
  int exponent = d.point - width;
  d.point = width;
  round_to(d, fraction_places);
  if (d.point > width) {  // 9.99 rounded up to 10.0
    exponent += d.point - width;
    d.point = width;
  }
  return exponent;
}

struct NumberParts {
  std::string whole;
  std::string fraction;  // only the decimals shown
  std::string exponent_digits;
  int exponent = 0;
};

NumberParts number_parts(const NumberLayout& L, Decimal& d) {
  // Shifting the point multiplies or divides exactly, and must come before rounding: 0.125 under
  // "0%" becomes 12.5 and then 13. Zero is skipped to keep its point at 0.
  if (!d.is_zero()) d.point += (L.percent ? 2 : 0) - 3 * L.thousands_scale;
  NumberParts p;
  if (L.exponent >= 0) {
    p.exponent = to_scientific(d, L.whole_places, L.fraction_places);
    p.exponent_digits = std::to_string(std::abs(p.exponent));
    if (static_cast<int>(p.exponent_digits.size()) < L.exponent_min)
      p.exponent_digits.insert(0, L.exponent_min - p.exponent_digits.size(), '0');
  } else {
    round_to(d, L.fraction_places);
  }
  // Read after rounding, so that a carry out of the decimals reaches the whole part.
  p.whole = whole_digits(d);
  if (static_cast<int>(p.whole.size()) < L.whole_min)
    p.whole.insert(0, L.whole_min - p.whole.size(), '0');
  p.fraction = fraction_digits(d, L.fraction_places);
  // Drops trailing zeros only down to the mask's minimum: 1.5 under "0.0##" goes from "500" to
  // "5".
  std::size_t shown = p.fraction.size();
  while (static_cast<int>(shown) > L.fraction_min && p.fraction[shown - 1] == '0') --shown;
  p.fraction.resize(shown);
  return p;
}

// The whole digits fill the placeholders from the right; digits beyond them all go where the
// first placeholder stands, so a number wider than its mask is shown whole.
std::string format_number(const NumberLayout& L, Decimal d, bool with_sign) {
  using K = NumToken::Kind;
  // Changes `d`, the function's own copy, by scaling and rounding it. The sign test below relies
  // on that, so that -0.004 under "0.00" is already zero there.
  const NumberParts p = number_parts(L, d);
  const Regional& r = regional();
  const int n = static_cast<int>(p.whole.size());
  // Positive when the number has more digits than the mask has places, negative when it has fewer.
  // 1234 under "00" has offset 2: the first place writes "123" and the second "4". A 5 under "##0"
  // has -2, so only the last place writes.
  const int offset = n - L.whole_places;
  std::string out = with_sign && d.negative && !d.is_zero() ? "-" : "";
  auto emit_whole = [&](int from, int to) {
    for (int i = std::max(from, 0); i < to && i < n; ++i) {
      out += p.whole[i];
      const int from_right = n - 1 - i;
      if (L.grouping && from_right > 0 && from_right % 3 == 0) out += r.thousands_separator;
    }
  };
  int whole_place = 0, fraction_place = 0;
  bool exponent_written = false;
  for (int t = 0; t < static_cast<int>(L.tokens.size()); ++t) {
    const NumToken& tok = L.tokens[t];
    switch (tok.kind) {
      case K::Digit:
        if (t < L.whole_end) {
          if (whole_place == 0 && offset > 0)
            emit_whole(0, offset + 1);
          else
            emit_whole(whole_place + offset, whole_place + offset + 1);
          ++whole_place;
        } else if (L.exponent < 0 || t < L.exponent) {
          // Trimmed decimals write nothing, but literals after them still appear.
          if (fraction_place < static_cast<int>(p.fraction.size()))
            out += p.fraction[fraction_place];
          ++fraction_place;
        } else if (!exponent_written) {
          // The first exponent placeholder writes all the exponent's digits; the others write
          // nothing.
          out += p.exponent_digits;
          exponent_written = true;
        }
        break;
      case K::Point:
        // With no placeholder before the point, the whole digits are written here or they would be
        // lost: 12.5 under ".00" gives "12,50" where the decimal separator is a comma.
        if (L.whole_places == 0) emit_whole(0, n);
        // Written even when no decimals remain, so 5 under "0.##" ends in the separator.
        out += r.decimal_separator;
        break;
      case K::Exponent:
        out += tok.text[0];
        if (p.exponent < 0)
          out += '-';
        else if (tok.sign == '+')
          out += '+';
        break;
      case K::Percent:
        out += '%';
        break;
      case K::Comma:
        break;
      case K::Literal:
        out += tok.text;
        break;
    }
  }
  return out;
}

// format_number's text of raw × 10^-scale under a plain layout, worked on the integer: no
// digit strings are built. The same rounding (half away from zero on the first digit dropped),
// padding, grouping and trimming of the fraction.
std::string format_scaled(const NumberLayout& L, std::int64_t raw, int scale, bool with_sign) {
  // Expects a layout marked `plain` and a scale from 0 to 4, the limits of this table and of
  // fraction_text.
  static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1'000, 10'000};
  std::uint64_t magnitude =
      raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  const int kept = std::min(L.fraction_places, scale);
  if (kept < scale) {
    const std::uint64_t unit = kPowers[scale - kept];
    // Rounds before whole and fraction are split, so a carry crosses the point: 19999 at scale 4
    // under "0.00" is 199 with 99 left over, becomes 200 and shows as 2 and "00".
    magnitude = magnitude / unit + (magnitude % unit >= unit / 2 ? 1 : 0);
  }
  const std::uint64_t whole = magnitude / kPowers[kept];
  std::uint64_t fraction = magnitude % kPowers[kept];
  char whole_text[24];
  // Zero counts as having no digits, as in whole_digits; the padding supplies a "0" if the mask
  // wants one.
  const int digits =
      whole == 0
          ? 0
          : static_cast<int>(std::to_chars(whole_text, whole_text + sizeof whole_text, whole).ptr -
                             whole_text);
  const int padding = std::max(L.whole_min - digits, 0);
  const int n = digits + padding;
  // The shown decimals: those kept, then zeros, less the trailing zeros beyond the minimum.
  char fraction_text[4];
  // Filled from the right so that leading zeros are kept: a fraction of 5 with two places gives
  // "05".
  for (int k = kept - 1; k >= 0; --k, fraction /= 10)
    fraction_text[k] = static_cast<char>('0' + fraction % 10);
  int shown = L.fraction_places;
  // Places the mask has beyond the value's scale read as zero and have no entry in fraction_text.
  auto fraction_digit = [&](int k) { return k < kept ? fraction_text[k] : '0'; };
  while (shown > L.fraction_min && fraction_digit(shown - 1) == '0') --shown;
  const Regional& r = regional();
  std::string out;
  out.reserve(static_cast<std::size_t>(n + n / 3 + shown + 2));
  // `magnitude` is already rounded here, so a negative amount that rounds to zero gets no sign.
  if (with_sign && raw < 0 && magnitude != 0) out += '-';
  for (int i = 0; i < n; ++i) {
    out += i < padding ? '0' : whole_text[i - padding];
    const int from_right = n - 1 - i;
    if (L.grouping && from_right > 0 && from_right % 3 == 0) out += r.thousands_separator;
  }
  if (L.point >= 0) out += r.decimal_separator;
  for (int k = 0; k < shown; ++k) out += fraction_digit(k);
  return out;
}

}  // namespace vb::format_parts
