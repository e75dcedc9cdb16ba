#include "core/data/marn_generic_sql.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/vb/clock.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"

namespace Marn_Generic {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_mark(char c) { return c == ',' || c == '.'; }

std::string_view trim_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A number text taken apart: sign, whole digits, decimal digits (when it had a mark) and the
// exponent ("E-05"), each made only of digits, so no other character can reach a statement.
struct NumberParts {
  bool negative = false;
  std::string whole;
  std::optional<std::string> fraction;
  std::string exponent;
};

// [sign] digits and marks (at least one digit) [E [sign] digits]; the right-most mark is the
// decimal mark and the others are thousands marks.
std::optional<NumberParts> split_number(std::string_view text) {
  text = trim_blanks(text);
  NumberParts parts;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    parts.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::size_t end = 0;
  while (end < text.size() && (is_digit(text[end]) || is_mark(text[end]))) ++end;
  std::string_view mantissa = text.substr(0, end), rest = text.substr(end);
  if (!rest.empty()) {
    if (rest.front() != 'E' && rest.front() != 'e') return std::nullopt;
    rest.remove_prefix(1);
    std::string sign = "+";
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
      sign = std::string(1, rest.front());
      rest.remove_prefix(1);
    }
    if (rest.empty()) return std::nullopt;
    for (char c : rest) {
      if (!is_digit(c)) return std::nullopt;
    }
    parts.exponent = "E" + sign + std::string(rest);
  }
  const std::size_t mark = mantissa.find_last_of(",.");
  bool any_digit = false;
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    const char c = mantissa[i];
    if (!is_digit(c)) continue;
    any_digit = true;
    if (mark != std::string_view::npos && i > mark) {
      if (!parts.fraction) parts.fraction.emplace();
      parts.fraction->push_back(c);
    } else {
      parts.whole.push_back(c);
    }
  }
  if (!any_digit) return std::nullopt;
  if (mark != std::string_view::npos && !parts.fraction) parts.fraction.emplace();
  return parts;
}

std::string zeros(int count) { return std::string(static_cast<std::size_t>(count), '0'); }

std::string join_number(const NumberParts& p, int decimals, DecimalsRule rule) {
  decimals = std::max(decimals, 0);
  std::string out = p.negative ? "-" : "";
  out += p.whole.empty() ? "0" : p.whole;
  std::string fraction = p.fraction.value_or("");
  const bool cut = rule == DecimalsRule::Regional &&
                   (!p.fraction || fraction.empty() || vb::regional().decimal_separator == '.');
  if (cut) {
    fraction.resize(static_cast<std::size_t>(decimals), '0');
  } else if (rule == DecimalsRule::KeepAll &&
             fraction.size() < static_cast<std::size_t>(decimals)) {
    fraction += zeros(decimals - static_cast<int>(fraction.size()));
  }
  if (!fraction.empty()) out += "." + fraction;
  return out + p.exponent;
}

// The text a non-text value has when a form turns it into one: numbers as CStr writes
// them (regional mark), a Boolean as its number.
std::string value_text(const db::Value& value) {
  if (value.kind() == db::Value::Kind::Boolean) return value.as_bool() ? "-1" : "0";
  return value.to_text();
}

// The power of ten of the first significant digit of a number text ("123.4" 2, "0.05" -2,
// "1.5E+7" 7); 0 for zero.
long decimal_exponent(std::string_view number) {
  const std::size_t e = number.find('E');
  long exponent = 0;
  if (e != std::string_view::npos) {
    const std::string_view digits = number.substr(e + 2);
    for (char c : digits.substr(0, std::min<std::size_t>(digits.size(), 9)))
      exponent = exponent * 10 + (c - '0');
    if (digits.size() > 9) exponent = 999'999'999;
    if (number[e + 1] == '-') exponent = -exponent;
  }
  const std::string_view mantissa = number.substr(0, e);
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  return exponent +
         (first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point));
}

// The number text when its value lies within a Double's range; beyond it no number of the
// program can hold the figure, so it raises Overflow (6) instead of reaching a statement.
std::string within_double_range(std::string number) {
  double d = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), d);
  if (ec == std::errc::result_out_of_range && decimal_exponent(number) > 0) {
    vb::raise(vb::kOverflow);
  }
  return number;
}

std::string zero_text(int decimals) { return decimals > 0 ? "0." + zeros(decimals) : "0"; }

// Portuguese month abbreviations that differ from the English ones.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kMonthNames{{
    {"FEV", "FEB"},
    {"ABR", "APR"},
    {"MAI", "MAY"},
    {"AGO", "AUG"},
    {"SET", "SEP"},
    {"OUT", "OCT"},
    {"DEZ", "DEC"},
}};
constexpr std::array<std::string_view, 12> kEnglishMonths{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

int english_month(std::string_view abbreviation) {
  for (std::size_t i = 0; i < kEnglishMonths.size(); ++i) {
    if (kEnglishMonths[i] == abbreviation) return static_cast<int>(i) + 1;
  }
  return 0;
}

// "Feb 10 2024 14:30[:05]" (any separators of blanks, "/", "-", "." and ","), as the date
// texts with a month name are written; nullopt when the text is not of that form.
std::optional<vb::DateTime> read_month_name_date(std::string_view text, int month) {
  std::string rest(text.substr(3));
  for (char& c : rest) {
    if (c == '/' || c == '-' || c == '.' || c == ',') c = ' ';
  }
  std::vector<std::string> words;
  for (const std::string& w : vb::Split(vb::Trim(rest), " ")) {
    if (!w.empty()) words.push_back(w);
  }
  if (words.size() < 2 || words.size() > 3) return std::nullopt;
  for (int i = 0; i < 2; ++i) {
    for (char c : words[static_cast<std::size_t>(i)]) {
      if (!is_digit(c)) return std::nullopt;
    }
    if (words[static_cast<std::size_t>(i)].size() > 4) return std::nullopt;
  }
  vb::DateTime time;
  if (words.size() == 3) {
    std::optional<vb::DateTime> t = vb::parse_date(words[2]);
    if (!t || t->day_number() != 0) return std::nullopt;
    time = *t;
  }
  int year = std::stoi(words[1]);
  if (words[1].size() <= 2) year += year < 30 ? 2000 : 1900;
  std::optional<vb::DateTime> day = vb::DateTime::try_from_parts(year, month, std::stoi(words[0]));
  if (!day) return std::nullopt;
  return vb::DateTime::from_micros(day->micros() + time.time_micros());
}

vb::DateTime read_date_text(std::string_view text) {
  const std::string upper = vb::UCase(vb::Trim(text));
  std::string head = upper.substr(0, std::min<std::size_t>(3, upper.size()));
  for (const auto& [portuguese, english] : kMonthNames) {
    if (head == portuguese) head = std::string(english);
  }
  if (int month = english_month(head)) {
    if (auto d = read_month_name_date(upper, month)) return *d;
    vb::raise(vb::kTypeMismatch);
  }
  return vb::CDate(db::Value(std::string(text)));
}

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::optional<std::string> sql_number_text(const db::Value& value, int decimals,
                                           DecimalsRule rule) {
  if (value.is_null() || value.is_empty()) return std::nullopt;
  if (value.kind() == db::Value::Kind::Double && !std::isfinite(value.as_double())) {
    return std::nullopt;
  }
  const std::string text =
      value.kind() == db::Value::Kind::Text ? value.as_text() : value_text(value);
  std::optional<NumberParts> parts = split_number(text);
  if (!parts) return std::nullopt;
  return join_number(*parts, decimals, rule);
}

std::string SqlNumber(const db::Value& value, int decimals) {
  if (value.is_null() || value.is_empty()) return zero_text(decimals);
  if (value.kind() == db::Value::Kind::Text && trim_blanks(value.as_text()).empty()) {
    return zero_text(decimals);
  }
  if (value.kind() == db::Value::Kind::Double && !std::isfinite(value.as_double())) {
    vb::raise(vb::kOverflow);
  }
  if (auto number = sql_number_text(value, decimals, DecimalsRule::Regional)) {
    return within_double_range(*number);
  }
  // Not a number: the number its text begins with, which is what the callers that read the
  // result back with Val got from the text itself.
  const double leading =
      vb::Val(value.kind() == db::Value::Kind::Text ? value.as_text() : value_text(value));
  if (!std::isfinite(leading)) vb::raise(vb::kOverflow);
  return sql_number_text(db::Value(leading), decimals, DecimalsRule::Regional)
      .value_or(zero_text(decimals));
}

double SqlNumberValue(const db::Value& value, int decimals) {
  if (vb::regional().decimal_separator != '.') {
    // Under a comma the text keeps every digit of the value's text and Val reads them back:
    // the value itself for a whole number or a Currency (both held exactly by a Double below
    // 2^53), a Double's 15 significant digits for a Double.
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    switch (value.kind()) {
      case db::Value::Kind::Integer: {
        const std::int64_t n = value.as_integer();
        if (n > -kExact && n < kExact) return static_cast<double>(n);
        break;
      }
      case db::Value::Kind::Currency: {
        const vb::Currency c = value.as_currency();
        if (c.raw() > -kExact && c.raw() < kExact) return c.to_double();
        break;
      }
      case db::Value::Kind::Double: {
        const double d = value.as_double();
        if (d == 0) return 0;
        if (!std::isfinite(d)) break;
        // A whole number below 1e15 reads back from its 15 digits as itself.
        if (d == std::trunc(d) && std::fabs(d) < 1e15) return d;
        char text[32];
        const auto written =
            std::to_chars(text, text + sizeof text, d, std::chars_format::scientific, 14);
        double read = 0;
        std::from_chars(text, written.ptr, read);
        return read;
      }
      default:
        break;
    }
  }
  return vb::Val(SqlNumber(value, decimals));
}

std::string DateToEnglish(const db::Value& date) {
  vb::DateTime d;
  if (date.kind() == db::Value::Kind::Date) {
    d = date.as_date();
  } else if (date.is_empty() || date.is_null() || vb::Trim(date.to_text()).empty()) {
    d = vb::clock().now();
  } else {
    d = read_date_text(date.to_text());
  }
  return two(d.month()) + "/" + two(d.day()) + "/" + std::to_string(d.year()) + " " +
         two(d.hour()) + ":" + two(d.minute()) + ":" + two(d.second());
}

std::string DecimalSeparator() { return std::string(1, vb::regional().decimal_separator); }

}  // namespace Marn_Generic
