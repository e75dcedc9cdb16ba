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
#include "platform/vb/format_parts.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"

namespace vb {

namespace format_parts {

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

}  // namespace format_parts

namespace {

using namespace format_parts;

// ---------------------------------------------------------------------------------------------
// Sections and their kinds.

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
