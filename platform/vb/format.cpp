#include "platform/vb/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/decimal_digits.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"

namespace vb {

namespace {

// ---------------------------------------------------------------------------------------------
// Decimal values. Formatting works on decimal digits so that rounding is done on the value the
// user sees, never on a binary double.

// sign × 0.DIGITS × 10^point; digits carry no leading or trailing zeros and are empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
  bool is_zero() const { return digits.empty(); }
};

void normalise(Decimal& d) {
  const std::size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  d.digits.erase(0, lead);
  d.point -= static_cast<int>(lead);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// raw × 10^-scale, exactly.
Decimal decimal_of_scaled(std::int64_t raw, int scale) {
  Decimal d;
  d.negative = raw < 0;
  const std::uint64_t magnitude =
      raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  d.digits = std::to_string(magnitude);
  d.point = static_cast<int>(d.digits.size()) - scale;
  normalise(d);
  return d;
}

// The 15 significant digits a double is shown with.
Decimal decimal_of_double(double x) {
  Decimal d;
  if (x == 0 || !std::isfinite(x)) return d;
  d.negative = x < 0;
  DecimalDigits digits = decimal_digits(x, 15);
  d.digits = std::move(digits.digits);
  d.point = digits.exponent + 1;
  normalise(d);
  return d;
}

// Half away from zero, to `decimals` places after the point.
void round_to(Decimal& d, int decimals) {
  const int keep = d.point + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.insert(0, "1");
      ++d.point;
    } else {
      ++d.digits[i];
    }
  }
  normalise(d);
}

std::string whole_digits(const Decimal& d) {
  if (d.is_zero() || d.point <= 0) return {};
  std::string whole = d.digits.substr(0, std::min<std::size_t>(d.point, d.digits.size()));
  whole.append(d.point - whole.size(), '0');
  return whole;
}

std::string fraction_digits(const Decimal& d, int count) {
  std::string fraction;
  for (int i = 0; i < count; ++i) {
    const int at = d.point + i;
    fraction += at >= 0 && at < static_cast<int>(d.digits.size()) ? d.digits[at] : '0';
  }
  return fraction;
}

// ---------------------------------------------------------------------------------------------
// Masks. A mask is read as units: one raw character, or literal text from "\x" or "\"...\"".

struct Unit {
  bool literal;
  std::string_view text;
  char raw() const { return literal ? '\0' : text[0]; }
  char lower() const { return static_cast<char>(std::tolower(static_cast<unsigned char>(raw()))); }
};
using Section = std::vector<Unit>;

std::size_t code_point_length(std::string_view s, std::size_t at) {
  std::size_t n = 1;
  while (at + n < s.size() && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// The sections of a mask, split at the ";" that are not literal.
std::vector<Section> split_sections(std::string_view mask) {
  std::vector<Section> sections(1);
  for (std::size_t i = 0; i < mask.size();) {
    if (mask[i] == '"') {
      const std::size_t end = std::min(mask.find('"', i + 1), mask.size());
      sections.back().push_back({true, mask.substr(i + 1, end - i - 1)});
      i = end + 1;
    } else if (mask[i] == '\\' && i + 1 < mask.size()) {
      const std::size_t n = code_point_length(mask, i + 1);
      sections.back().push_back({true, mask.substr(i + 1, n)});
      i += 1 + n;
    } else if (mask[i] == ';') {
      sections.emplace_back();
      ++i;
    } else {
      sections.back().push_back({false, mask.substr(i, 1)});
      ++i;
    }
  }
  return sections;
}

enum class SectionKind { Number, Date, Text, Literal };

SectionKind kind_of(const Section& section) {
  bool digits = false, text = false, date = false, text_case = false;
  for (const Unit& u : section) {
    const char c = u.lower();
    digits |= c == '0' || c == '#';
    text |= c == '@' || c == '&';
    date |= c != '\0' && std::string_view("dmyhnswqct").find(c) != std::string_view::npos;
    text_case |= c == '<' || c == '>' || c == '!';
  }
  if (digits || section.empty()) return SectionKind::Number;
  if (text) return SectionKind::Text;
  if (date) return SectionKind::Date;
  return text_case ? SectionKind::Text : SectionKind::Literal;
}

std::string literal_text(const Section& section) {
  std::string out;
  for (const Unit& u : section) out += u.text;
  return out;
}

// Each code point behind a backslash, so that any text enters a mask as a literal.
std::string escaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = code_point_length(text, i);
    out += '\\';
    out += text.substr(i, n);
    i += n;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Numeric sections.

struct NumToken {
  enum class Kind { Literal, Digit, Point, Comma, Percent, Exponent } kind;
  std::string_view text;  // the literal, "0" or "#", "E" or "e"
  char sign = '\0';       // of an exponent: '+' shows every sign, '-' only a minus
};

struct NumberLayout {
  std::vector<NumToken> tokens;
  int point = -1;     // index of the decimal point token
  int exponent = -1;  // index of the exponent token
  int whole_end = 0;  // tokens before this index make the whole part
  int whole_places = 0;
  int whole_min = 0;  // placeholders from the first "0" of the whole part on
  int fraction_places = 0;
  int fraction_min = 0;  // placeholders up to the last "0" of the fraction
  int exponent_min = 0;
  bool grouping = false;
  int thousands_scale = 0;  // commas right of the last whole digit, each dividing by 1000
  bool percent = false;
  // Only placeholders, one point and grouping commas, with a whole part: the layout of the
  // lists' amounts and quantities, which format_scaled writes from the integer at once.
  bool plain = false;
};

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
      point_seen = true;
      tokens.push_back({K::Point, u.text});
    } else if (c == ',') {
      tokens.push_back({K::Comma, u.text});
    } else if (c == '%') {
      tokens.push_back({K::Percent, u.text});
    } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
               (section[i + 1].raw() == '+' || section[i + 1].raw() == '-')) {
      tokens.push_back({K::Exponent, u.text, section[++i].raw()});
    } else {
      tokens.push_back({K::Literal, u.text});
    }
  }
  return tokens;
}

NumberLayout number_layout(const Section& section) {
  using K = NumToken::Kind;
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
    if (t.kind == K::Comma && L.whole_places > 0) ++pending_commas;
    if (t.kind != K::Digit) continue;
    if (pending_commas > 0) L.grouping = true;
    pending_commas = 0;
    ++L.whole_places;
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
    if (L.tokens[i].text[0] == '0') L.fraction_min = L.fraction_places;
  }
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
  p.whole = whole_digits(d);
  if (static_cast<int>(p.whole.size()) < L.whole_min)
    p.whole.insert(0, L.whole_min - p.whole.size(), '0');
  p.fraction = fraction_digits(d, L.fraction_places);
  std::size_t shown = p.fraction.size();
  while (static_cast<int>(shown) > L.fraction_min && p.fraction[shown - 1] == '0') --shown;
  p.fraction.resize(shown);
  return p;
}

// The whole digits fill the placeholders from the right; digits beyond them all go where the
// first placeholder stands, so a number wider than its mask is shown whole.
std::string format_number(const NumberLayout& L, Decimal d, bool with_sign) {
  using K = NumToken::Kind;
  const NumberParts p = number_parts(L, d);
  const Regional& r = regional();
  const int n = static_cast<int>(p.whole.size());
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
          if (fraction_place < static_cast<int>(p.fraction.size()))
            out += p.fraction[fraction_place];
          ++fraction_place;
        } else if (!exponent_written) {
          out += p.exponent_digits;
          exponent_written = true;
        }
        break;
      case K::Point:
        if (L.whole_places == 0) emit_whole(0, n);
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
  static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1'000, 10'000};
  std::uint64_t magnitude =
      raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  const int kept = std::min(L.fraction_places, scale);
  if (kept < scale) {
    const std::uint64_t unit = kPowers[scale - kept];
    magnitude = magnitude / unit + (magnitude % unit >= unit / 2 ? 1 : 0);
  }
  const std::uint64_t whole = magnitude / kPowers[kept];
  std::uint64_t fraction = magnitude % kPowers[kept];
  char whole_text[24];
  const int digits =
      whole == 0
          ? 0
          : static_cast<int>(std::to_chars(whole_text, whole_text + sizeof whole_text, whole).ptr -
                             whole_text);
  const int padding = std::max(L.whole_min - digits, 0);
  const int n = digits + padding;
  // The shown decimals: those kept, then zeros, less the trailing zeros beyond the minimum.
  char fraction_text[4];
  for (int k = kept - 1; k >= 0; --k, fraction /= 10)
    fraction_text[k] = static_cast<char>('0' + fraction % 10);
  int shown = L.fraction_places;
  auto fraction_digit = [&](int k) { return k < kept ? fraction_text[k] : '0'; };
  while (shown > L.fraction_min && fraction_digit(shown - 1) == '0') --shown;
  const Regional& r = regional();
  std::string out;
  out.reserve(static_cast<std::size_t>(n + n / 3 + shown + 2));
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

// ---------------------------------------------------------------------------------------------
// Date sections.

constexpr std::array<const char*, 12> kMonths = {"janeiro",  "fevereiro", "março",    "abril",
                                                 "maio",     "junho",     "julho",    "agosto",
                                                 "setembro", "outubro",   "novembro", "dezembro"};
constexpr std::array<const char*, 12> kMonthsShort = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                      "jul", "ago", "set", "out", "nov", "dez"};
constexpr std::array<const char*, 7> kWeekdays = {"domingo",      "segunda-feira", "terça-feira",
                                                  "quarta-feira", "quinta-feira",  "sexta-feira",
                                                  "sábado"};
constexpr std::array<const char*, 7> kWeekdaysShort = {"dom", "seg", "ter", "qua",
                                                       "qui", "sex", "sáb"};

enum class DateField {
  Literal,
  Day,
  Day2,
  DayShort,
  DayName,
  ShortDate,
  LongDate,
  Weekday,
  Week,
  Month,
  Month2,
  MonthShort,
  MonthName,
  Minute,
  Minute2,
  Quarter,
  DayOfYear,
  Year2,
  Year4,
  Hour,
  Hour2,
  Second,
  Second2,
  AmPm,
  GeneralDate,
  LongTime
};

struct DateToken {
  DateField field;
  std::string text;  // the literal; for AmPm the two designators, "AM" then "PM"
};

int run_length(const Section& s, std::size_t at) {
  std::size_t end = at + 1;
  while (end < s.size() && s[end].lower() == s[at].lower()) ++end;
  return static_cast<int>(end - at);
}

// Matches `word` (lower case) against the raw units from `at`; returns the units' text.
std::optional<std::string> match_word(const Section& s, std::size_t at, std::string_view word) {
  if (at + word.size() > s.size()) return std::nullopt;
  std::string text;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (s[at + k].lower() != word[k]) return std::nullopt;
    text += s[at + k].text;
  }
  return text;
}

DateField field_of_run(char letter, int n) {
  switch (letter) {
    case 'd': {
      constexpr DateField kDays[] = {DateField::Day,     DateField::Day2,      DateField::DayShort,
                                     DateField::DayName, DateField::ShortDate, DateField::LongDate};
      return kDays[std::min(n, 6) - 1];
    }
    case 'm': {
      constexpr DateField kMonthFields[] = {DateField::Month, DateField::Month2,
                                            DateField::MonthShort, DateField::MonthName};
      return kMonthFields[std::min(n, 4) - 1];
    }
    case 'y':
      return n == 1 ? DateField::DayOfYear : (n < 4 ? DateField::Year2 : DateField::Year4);
    case 'h':
      return n == 1 ? DateField::Hour : DateField::Hour2;
    case 'n':
      return n == 1 ? DateField::Minute : DateField::Minute2;
    case 's':
      return n == 1 ? DateField::Second : DateField::Second2;
    case 'w':
      return n == 1 ? DateField::Weekday : DateField::Week;
    default:
      return DateField::Quarter;
  }
}

// Reads an AM/PM marker at `at`: "AM/PM" and "A/P" keep the mask's letter case, "AMPM" shows
// the workstation's designators.
std::optional<DateToken> am_pm_at(const Section& s, std::size_t at, std::size_t& length) {
  if (auto t = match_word(s, at, "am/pm")) {
    length = 5;
    return DateToken{DateField::AmPm, t->substr(0, 2) + t->substr(3, 2)};
  }
  if (auto t = match_word(s, at, "ampm")) {
    length = 4;
    return DateToken{DateField::AmPm, "AMPM"};
  }
  if (auto t = match_word(s, at, "a/p")) {
    length = 3;
    return DateToken{DateField::AmPm, t->substr(0, 1) + t->substr(2, 1)};
  }
  return std::nullopt;
}

std::vector<DateToken> date_tokens(const Section& s) {
  std::vector<DateToken> tokens;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i].lower();
    std::size_t length = 1;
    if (c != '\0' && std::string_view("dmyhnswq").find(c) != std::string_view::npos) {
      length = run_length(s, i);
      tokens.push_back({field_of_run(c, static_cast<int>(length)), {}});
    } else if (c == 'c') {
      tokens.push_back({DateField::GeneralDate, {}});
    } else if (c == 't' && run_length(s, i) == 5) {
      length = 5;
      tokens.push_back({DateField::LongTime, {}});
    } else if (auto marker = c == 'a' ? am_pm_at(s, i, length) : std::nullopt) {
      tokens.push_back(*marker);
    } else {
      tokens.push_back({DateField::Literal, std::string(s[i].text)});
    }
    i += length;
  }
  // "m" and "mm" right after an hour are minutes.
  DateField last = DateField::Literal;
  for (DateToken& t : tokens) {
    if (t.field == DateField::Literal) continue;
    const bool after_hour = last == DateField::Hour || last == DateField::Hour2;
    if (after_hour && t.field == DateField::Month) t.field = DateField::Minute;
    if (after_hour && t.field == DateField::Month2) t.field = DateField::Minute2;
    last = t.field;
  }
  return tokens;
}

std::string format_date(const DateTime& d, std::string_view mask);

std::string date_field(const DateToken& t, const DateTime& d, bool twelve_hour) {
  const int hour = twelve_hour ? (d.hour() % 12 == 0 ? 12 : d.hour() % 12) : d.hour();
  switch (t.field) {
    case DateField::Literal:
      return t.text;
    case DateField::Day:
      return std::to_string(d.day());
    case DateField::Day2:
      return fmt::format("{:02}", d.day());
    case DateField::DayShort:
      return kWeekdaysShort[d.weekday() - 1];
    case DateField::DayName:
      return kWeekdays[d.weekday() - 1];
    case DateField::ShortDate:
      return format_date(d, regional().day_first ? "dd/mm/yyyy" : "mm/dd/yyyy");
    case DateField::LongDate:
      return format_date(d, "dddd, d \\d\\e mmmm \\d\\e yyyy");
    case DateField::Weekday:
      return std::to_string(d.weekday());
    case DateField::Week:
      return std::to_string(DatePart("ww", d));
    case DateField::Month:
      return std::to_string(d.month());
    case DateField::Month2:
      return fmt::format("{:02}", d.month());
    case DateField::MonthShort:
      return kMonthsShort[d.month() - 1];
    case DateField::MonthName:
      return kMonths[d.month() - 1];
    case DateField::Minute:
      return std::to_string(d.minute());
    case DateField::Minute2:
      return fmt::format("{:02}", d.minute());
    case DateField::Quarter:
      return std::to_string((d.month() - 1) / 3 + 1);
    case DateField::DayOfYear:
      return std::to_string(DatePart("y", d));
    case DateField::Year2:
      return fmt::format("{:02}", d.year() % 100);
    case DateField::Year4:
      return std::to_string(d.year());
    case DateField::Hour:
      return std::to_string(hour);
    case DateField::Hour2:
      return fmt::format("{:02}", hour);
    case DateField::Second:
      return std::to_string(d.second());
    case DateField::Second2:
      return fmt::format("{:02}", d.second());
    case DateField::AmPm: {
      const bool pm = d.hour() >= 12;
      if (t.text == "AMPM") return pm ? "PM" : "AM";
      const std::size_t half = t.text.size() / 2;
      return pm ? t.text.substr(half) : t.text.substr(0, half);
    }
    case DateField::GeneralDate:
      return date_text(d);
    case DateField::LongTime:
      return format_date(d, "hh:nn:ss");
  }
  return {};
}

// To the nearest second, as CStr shows a date.
DateTime to_whole_second(const DateTime& d) {
  const std::int64_t s = DateTime::kMicrosPerSecond;
  const std::int64_t micros = d.micros() + s / 2;
  return DateTime::from_micros((micros / s - (micros % s < 0 ? 1 : 0)) * s);
}

// Appends the digits of a part that is never negative, zero-padded to `width`.
void append_part(std::string& out, int value, int width) {
  char digits[16];
  const auto length = std::to_chars(digits, digits + sizeof digits, value).ptr - digits;
  if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
  out.append(digits, static_cast<std::size_t>(length));
}

std::string format_date_tokens(const DateTime& date, const std::vector<DateToken>& tokens) {
  const DateTime d = to_whole_second(date);
  const bool twelve_hour = std::any_of(
      tokens.begin(), tokens.end(), [](const DateToken& t) { return t.field == DateField::AmPm; });
  // Grids format a date per row: the day's parts are worked out once for the whole mask and
  // the numeric fields written in place, the others as date_field writes them.
  int year = -1, month = 0, day = 0;
  const auto civil = [&] {
    if (year < 0) {
      year = d.year();
      month = d.month();
      day = d.day();
    }
  };
  std::string out;
  out.reserve(24);
  for (const DateToken& t : tokens) {
    switch (t.field) {
      case DateField::Literal:
        out += t.text;
        break;
      case DateField::Day:
      case DateField::Day2:
        civil();
        append_part(out, day, t.field == DateField::Day2 ? 2 : 1);
        break;
      case DateField::Month:
      case DateField::Month2:
        civil();
        append_part(out, month, t.field == DateField::Month2 ? 2 : 1);
        break;
      case DateField::Year4:
        civil();
        if (year < 0) {
          out += date_field(t, d, twelve_hour);
        } else {
          append_part(out, year, 1);
        }
        break;
      case DateField::Minute:
      case DateField::Minute2:
        append_part(out, d.minute(), t.field == DateField::Minute2 ? 2 : 1);
        break;
      case DateField::Second:
      case DateField::Second2:
        append_part(out, d.second(), t.field == DateField::Second2 ? 2 : 1);
        break;
      case DateField::Hour:
      case DateField::Hour2: {
        const int hour = twelve_hour ? (d.hour() % 12 == 0 ? 12 : d.hour() % 12) : d.hour();
        append_part(out, hour, t.field == DateField::Hour2 ? 2 : 1);
        break;
      }
      default:
        out += date_field(t, d, twelve_hour);
    }
  }
  return out;
}

std::string format_date_section(const DateTime& date, const Section& section) {
  return format_date_tokens(date, date_tokens(section));
}

std::string format_date(const DateTime& d, std::string_view mask) {
  return format_date_section(d, split_sections(mask).front());
}

// ---------------------------------------------------------------------------------------------
// Text sections.

std::vector<std::string> code_points(const std::string& text) {
  std::vector<std::string> points;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = code_point_length(text, i);
    points.push_back(text.substr(i, n));
    i += n;
  }
  return points;
}

// Characters fill "@" and "&" from the right (from the left after "!"); the characters left
// over go where the first (or last) placeholder stands. With no placeholder the whole text
// stands where the first "<" or ">" does.
std::string format_text(std::string text, const Section& section) {
  int placeholders = 0;
  bool from_left = false;
  for (const Unit& u : section) {
    const char c = u.raw();
    if (c == '<' || c == '>') text = c == '>' ? UCase(text) : LCase(text);
    placeholders += c == '@' || c == '&';
    from_left |= c == '!';
  }
  const std::vector<std::string> chars = code_points(text);
  const int n = static_cast<int>(chars.size());
  const int shift = n - placeholders;
  int place = 0;
  bool text_placed = false;
  std::string out;
  for (const Unit& u : section) {
    const char c = u.raw();
    if (c == '@' || c == '&') {
      int first = place + (from_left ? 0 : shift), last = first + 1;
      if (from_left && place == placeholders - 1) last = std::max(n, last);
      if (!from_left && place == 0 && shift > 0) first = 0;
      const bool any = first < n && last > 0;
      for (int i = std::max(first, 0); i < std::min(last, n); ++i) out += chars[i];
      if (!any && c == '@') out += ' ';
      ++place;
    } else if (c == '<' || c == '>') {
      if (placeholders == 0 && !text_placed) out += text;
      text_placed = true;
    } else if (c != '!') {
      out += u.text;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Values.

struct Operand {
  enum class Kind { Empty, Number, Date, Text } kind = Kind::Empty;
  Decimal number;  // for Number, and the serial of a Date
  double approx = 0;
  DateTime date;
  std::string text;
};

Operand number_operand(Decimal d, double approx) {
  Operand op;
  op.kind = Operand::Kind::Number;
  op.number = std::move(d);
  op.approx = approx;
  return op;
}

// A date's serial as a decimal is needed only under a numeric section; until then `number`
// carries only its sign and whether it is zero, which is all the choice of section reads
// (decimal_of_double gives digits for every finite serial but 0).
Operand date_operand(DateTime d) {
  Operand op;
  op.kind = Operand::Kind::Date;
  op.date = d;
  op.approx = d.to_serial();
  if (op.approx != 0) {
    op.number.negative = op.approx < 0;
    op.number.digits = "1";
  }
  return op;
}

Operand operand_of(const Variant& v) {
  Operand op;
  switch (v.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null:
      return op;
    case Variant::Kind::Boolean:
      return number_operand(decimal_of_scaled(v.as_bool() ? -1 : 0, 0), v.as_bool() ? -1 : 0);
    case Variant::Kind::Integer:
      return number_operand(decimal_of_scaled(v.as_integer(), 0),
                            static_cast<double>(v.as_integer()));
    case Variant::Kind::Currency:
      return number_operand(decimal_of_scaled(v.as_currency().raw(), 4),
                            v.as_currency().to_double());
    case Variant::Kind::Double:
      if (std::isfinite(v.as_double()))
        return number_operand(decimal_of_double(v.as_double()), v.as_double());
      break;
    case Variant::Kind::Date:
      return date_operand(v.as_date());
    case Variant::Kind::Text:
      if (auto x = parse_number(v.as_text())) return number_operand(decimal_of_double(*x), *x);
      if (auto d = parse_date(v.as_text())) return date_operand(*d);
      break;
    case Variant::Kind::Bytes:
      break;
  }
  op.kind = Operand::Kind::Text;
  op.text = v.to_text();
  return op;
}

// The section for the value's sign: a missing or empty negative or zero section falls back to
// the first, which then shows the minus sign itself.
const Section& section_for(const std::vector<Section>& sections, const Decimal& d,
                           bool& with_sign) {
  with_sign = false;
  if (d.is_zero()) return sections.size() >= 3 && !sections[2].empty() ? sections[2] : sections[0];
  if (!d.negative) return sections[0];
  if (sections.size() >= 2 && !sections[1].empty()) return sections[1];
  with_sign = true;
  return sections[0];
}

// A mask read once: its sections with their kinds, and the layout of each numeric or date
// section. Grids format every cell of a column through one mask, so reading it again per cell
// would cost more than the formatting itself.
struct ParsedMask {
  std::string text;  // the sections' units view into this
  std::vector<Section> sections;
  std::vector<SectionKind> kinds;
  std::vector<NumberLayout> numbers;          // per section; used when it is numeric
  std::vector<std::vector<DateToken>> dates;  // per section; used when it is a date
};

std::unique_ptr<ParsedMask> parse_mask(std::string_view mask) {
  auto parsed = std::make_unique<ParsedMask>();
  parsed->text = std::string(mask);
  parsed->sections = split_sections(parsed->text);
  for (const Section& section : parsed->sections) {
    const SectionKind kind = kind_of(section);
    parsed->kinds.push_back(kind);
    parsed->numbers.push_back(kind == SectionKind::Number ? number_layout(section)
                                                          : NumberLayout{});
    parsed->dates.push_back(kind == SectionKind::Date ? date_tokens(section)
                                                      : std::vector<DateToken>{});
  }
  return parsed;
}

// The masks read so far on this thread; a program uses a few dozen, so the cache is simply
// emptied should it ever grow large (masks built from data, say).
struct MaskHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

const ParsedMask& parsed_mask(std::string_view mask) {
  thread_local std::unordered_map<std::string, std::unique_ptr<ParsedMask>, MaskHash,
                                  std::equal_to<>>
      cache;
  constexpr std::size_t kMaxMasks = 512;
  if (auto it = cache.find(mask); it != cache.end()) return *it->second;
  if (cache.size() >= kMaxMasks) cache.clear();
  auto parsed = parse_mask(mask);
  const ParsedMask& result = *parsed;
  cache.emplace(std::string(mask), std::move(parsed));
  return result;
}

std::string format_with_mask(const Variant& value, std::string_view mask) {
  const ParsedMask& parsed = parsed_mask(mask);
  const std::vector<Section>& sections = parsed.sections;
  const SectionKind first = parsed.kinds[0];
  if (first == SectionKind::Text) {
    const std::string text = value.text_or_empty();
    const bool second = text.empty() && sections.size() >= 2 && !sections[1].empty();
    if (value.is_null() && !second) return "";
    return format_text(text, second ? sections[1] : sections[0]);
  }
  if (value.is_null()) return sections.size() >= 4 ? literal_text(sections[3]) : "";
  // An amount or a whole number under a plain numeric section is written from its integer.
  if (value.kind() == Variant::Kind::Currency || value.kind() == Variant::Kind::Integer) {
    const bool amount = value.kind() == Variant::Kind::Currency;
    const std::int64_t raw = amount ? value.as_currency().raw() : value.as_integer();
    Decimal sign;  // the sign and whether it is zero: all the choice of section reads
    if (raw != 0) {
      sign.negative = raw < 0;
      sign.digits = "1";
    }
    bool with_sign = false;
    const Section& section = section_for(sections, sign, with_sign);
    const auto at = static_cast<std::size_t>(&section - sections.data());
    if (!section.empty() && parsed.kinds[at] == SectionKind::Number && parsed.numbers[at].plain)
      return format_scaled(parsed.numbers[at], raw, amount ? 4 : 0, with_sign);
  }
  Operand op = operand_of(value);
  if (op.kind == Operand::Kind::Text) return op.text;
  if (op.kind == Operand::Kind::Empty) {
    if (first != SectionKind::Number && first != SectionKind::Literal) return "";
    op = number_operand(Decimal{}, 0);
  }
  bool with_sign = false;
  const Section& section = section_for(sections, op.number, with_sign);
  if (section.empty()) return CStr(value);
  const auto at = static_cast<std::size_t>(&section - sections.data());
  switch (parsed.kinds[at]) {
    case SectionKind::Number:
      if (op.kind == Operand::Kind::Date) op.number = decimal_of_double(op.approx);
      return format_number(parsed.numbers[at], op.number, with_sign);
    case SectionKind::Date:
      return format_date_tokens(
          op.kind == Operand::Kind::Date ? op.date : DateTime::from_serial(op.approx),
          parsed.dates[at]);
    case SectionKind::Text:
      return format_text(value.text_or_empty(), section);
    case SectionKind::Literal:
      break;
  }
  return literal_text(section);
}

// ---------------------------------------------------------------------------------------------
// Named formats.

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The mask a named format stands for; nullopt when `name` is not one.
std::optional<std::string> named_mask(std::string_view name) {
  struct Named {
    std::string_view name;
    std::string_view mask;
  };
  static constexpr Named kNamed[] = {
      {"Fixed", "0.00"},
      {"Standard", "#,##0.00"},
      {"Percent", "0.00%"},
      {"Scientific", "0.00E+00"},
      {"Yes/No", "\"Sim\";\"Sim\";\"Não\""},
      {"True/False", "\"Verdadeiro\";\"Verdadeiro\";\"Falso\""},
      {"On/Off", "\"Ativado\";\"Ativado\";\"Desativado\""},
      {"General Date", "c"},
      {"Long Date", "dddddd"},
      {"Medium Date", "dd-mmm-yy"},
      {"Short Date", "ddddd"},
      {"Long Time", "ttttt"},
      {"Medium Time", "hh:nn AMPM"},
      {"Short Time", "hh:nn"},
  };
  for (const Named& n : kNamed)
    if (same_name(name, n.name)) return std::string(n.mask);
  if (same_name(name, "Currency")) return escaped(regional().currency_symbol) + " #,##0.00";
  return std::nullopt;
}

// General Number: a number as CStr writes it, without grouping; anything else as it is.
std::string general_number(const Variant& value) {
  if (value.is_empty()) return "0";
  if (value.kind() == Variant::Kind::Text) {
    if (auto x = parse_number(value.as_text())) return number_text(*x);
  }
  return value.text_or_empty();
}

// What a mask beginning with a letter stands for, looked up once per text on this thread: a
// list formats every cell of a column with the same name. Currency is left out, since its
// symbol follows the regional settings.
struct NamedLookup {
  enum class Kind { GeneralNumber, Currency, Named, Plain } kind;
  std::string mask;  // Named: the mask the name stands for
};

// The Currency mask of the regional symbol in force, worked out again only when the symbol
// changes: a list formats thousands of cells with it.
const std::string& currency_mask() {
  thread_local std::string symbol, mask;
  const std::string& now = regional().currency_symbol;
  if (mask.empty() || symbol != now) {
    symbol = now;
    mask = *named_mask("Currency");
  }
  return mask;
}

const NamedLookup& named_lookup(std::string_view name) {
  thread_local std::unordered_map<std::string, NamedLookup, MaskHash, std::equal_to<>> cache;
  constexpr std::size_t kMaxNames = 512;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  if (cache.size() >= kMaxNames) cache.clear();
  NamedLookup found{NamedLookup::Kind::Plain, {}};
  if (same_name(name, "General Number")) {
    found.kind = NamedLookup::Kind::GeneralNumber;
  } else if (same_name(name, "Currency")) {
    found.kind = NamedLookup::Kind::Currency;
  } else if (auto named = named_mask(name)) {
    found = {NamedLookup::Kind::Named, std::move(*named)};
  }
  return cache.emplace(std::string(name), std::move(found)).first->second;
}

}  // namespace

std::string Format(const Variant& value, std::string_view mask) {
  if (mask.empty()) return value.text_or_empty();
  // Every named format begins with a letter; the usual numeric masks skip the name checks.
  if (std::isalpha(static_cast<unsigned char>(mask[0]))) {
    const NamedLookup& named = named_lookup(mask);
    switch (named.kind) {
      case NamedLookup::Kind::GeneralNumber:
        return general_number(value);
      case NamedLookup::Kind::Currency:
        return format_with_mask(value, currency_mask());
      case NamedLookup::Kind::Named:
        return format_with_mask(value, named.mask);
      case NamedLookup::Kind::Plain:
        break;
    }
  }
  return format_with_mask(value, mask);
}

std::string_view FormatStandard(const Variant& value, std::string& out) {
  if (value.kind() != Variant::Kind::Currency) {
    out = Format(value, "Standard");
    return out;
  }
  // "#,##0.00": the hundredths rounded half away from zero, the whole part grouped by
  // thousands, a minus sign only when something is left after the rounding.
  const std::int64_t raw = value.as_currency().raw();
  const std::uint64_t magnitude =
      raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
  char whole[24];
  const int n =
      static_cast<int>(std::to_chars(whole, whole + sizeof whole, cents / 100).ptr - whole);
  const Regional& r = regional();
  out.clear();
  if (raw < 0 && cents != 0) out += '-';
  for (int i = 0; i < n; ++i) {
    out += whole[i];
    const int from_right = n - 1 - i;
    if (from_right > 0 && from_right % 3 == 0) out += r.thousands_separator;
  }
  out += r.decimal_separator;
  out += static_cast<char>('0' + cents % 100 / 10);
  out += static_cast<char>('0' + cents % 10);
  return out;
}

const std::string& FormatCache::operator()(const Variant& value, std::string_view mask) {
  Texts* texts = nullptr;
  for (Texts& t : masks_)
    if (t.mask == mask) texts = &t;
  if (texts == nullptr) texts = &masks_.emplace_back(Texts{std::string(mask), {}, {}});
  Key key{static_cast<int>(value.kind()), 0};
  switch (value.kind()) {
    case Variant::Kind::Text: {
      const auto [it, added] = texts->texts.try_emplace(value.as_text());
      if (added) it->second = Format(value, mask);
      return it->second;
    }
    case Variant::Kind::Bytes:
      // Not kept: pictures are not the repeated figures of a list.
      scratch_ = Format(value, mask);
      return scratch_;
    case Variant::Kind::Boolean:
      key.bits = value.as_bool() ? 1 : 0;
      break;
    case Variant::Kind::Integer:
      key.bits = value.as_integer();
      break;
    case Variant::Kind::Double:
      key.bits = std::bit_cast<std::int64_t>(value.as_double());
      break;
    case Variant::Kind::Currency:
      key.bits = value.as_currency().raw();
      break;
    case Variant::Kind::Date:
      key.bits = value.as_date().micros();
      break;
    case Variant::Kind::Empty:
    case Variant::Kind::Null:
      break;
  }
  const auto [it, added] = texts->values.try_emplace(key);
  if (added) it->second = Format(value, mask);
  return it->second;
}

}  // namespace vb
