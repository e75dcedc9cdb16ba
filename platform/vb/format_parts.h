// The parts of vb::Format that its number, date and text sections share: the decimal value a
// number is written from, the units a mask is read in, and the layouts of numeric and date
// sections, read once per mask. Internal to the Format routine (format.cpp, format_number.cpp,
// format_date.cpp); nothing else includes it.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/datetime.h"

namespace vb::format_parts {

// sign × 0.DIGITS × 10^point; digits carry no leading or trailing zeros and are empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
  bool is_zero() const { return digits.empty(); }
};

// raw × 10^-scale, exactly.
Decimal decimal_of_scaled(std::int64_t raw, int scale);
// The 15 significant digits a double is shown with.
Decimal decimal_of_double(double x);

// A mask is read as units: one raw character, or literal text from "\x" or "\"...\"".
struct Unit {
  bool literal;
  std::string_view text;
  char raw() const { return literal ? '\0' : text[0]; }
  char lower() const { return static_cast<char>(std::tolower(static_cast<unsigned char>(raw()))); }
};
using Section = std::vector<Unit>;

inline std::size_t code_point_length(std::string_view s, std::size_t at) {
  std::size_t n = 1;
  while (at + n < s.size() && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// The sections of a mask, split at the ";" that are not literal.
std::vector<Section> split_sections(std::string_view mask);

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

NumberLayout number_layout(const Section& section);
// The whole digits fill the placeholders from the right; digits beyond them all go where the
// first placeholder stands, so a number wider than its mask is shown whole.
std::string format_number(const NumberLayout& L, Decimal d, bool with_sign);
// format_number's text of raw × 10^-scale under a plain layout, worked on the integer.
std::string format_scaled(const NumberLayout& L, std::int64_t raw, int scale, bool with_sign);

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

std::vector<DateToken> date_tokens(const Section& s);
std::string format_date_tokens(const DateTime& date, const std::vector<DateToken>& tokens);

}  // namespace vb::format_parts
