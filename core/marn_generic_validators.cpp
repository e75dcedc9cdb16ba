#include "core/marn_generic_validators.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/vb/error.h"
#include "platform/vb/regional.h"
#include "platform/vb/rounding.h"

namespace Marn_Generic {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool one_digit_repeated(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), [&](char c) { return c == digits.front(); });
}

// Sum of the digits weighted 2, 3, 4... from the right, the weight going back to 2 after
// `max_weight` (9 for CNPJ; CPF weights never wrap).
int weighted_from_right(std::string_view digits, int max_weight) {
  int sum = 0;
  int weight = 2;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    sum += (*it - '0') * weight;
    weight = weight == max_weight ? 2 : weight + 1;
  }
  return sum;
}

char modulo11_digit(std::string_view digits, int max_weight) {
  const int rest = weighted_from_right(digits, max_weight) % 11;
  return static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
}

// Both trailing check digits of a CPF or CNPJ: each one over all the digits before it.
bool check_digits_match(std::string_view digits, int max_weight) {
  const std::size_t n = digits.size();
  return digits[n - 2] == modulo11_digit(digits.substr(0, n - 2), max_weight) &&
         digits[n - 1] == modulo11_digit(digits.substr(0, n - 1), max_weight);
}

}  // namespace

std::string OnlyDigits(const db::Value& text) {
  std::string digits;
  for (char c : text.text_or_empty()) {
    if (is_digit(c)) digits += c;
  }
  return digits;
}

std::string OnlyNumber(const db::Value& text) {
  const char separator = vb::regional().decimal_separator;
  std::string kept;
  for (char c : text.text_or_empty()) {
    if (is_digit(c) || c == separator) kept += c;
  }
  return kept;
}

bool IsValidCNPJ(const db::Value& number) {
  const std::string digits = OnlyDigits(number);
  return digits.size() == 14 && !one_digit_repeated(digits) && check_digits_match(digits, 9);
}

bool IsValidCPF(const db::Value& number) {
  const std::string digits = OnlyDigits(number);
  return digits.size() == 11 && !one_digit_repeated(digits) && check_digits_match(digits, 11);
}

bool IsValidEmail(const db::Value& address) {
  const std::string text = address.text_or_empty();
  if (std::count(text.begin(), text.end(), '@') != 1) return false;
  if (text.front() == '@' || text.back() == '@') return false;
  if (text.find_first_of(" \t\r\n") != std::string::npos) return false;
  return text.find('.') != std::string::npos;
}

std::string Modulo10(const db::Value& digits) {
  const std::string text = digits.text_or_empty();
  if (text.empty() || !std::all_of(text.begin(), text.end(), is_digit)) return {};
  int sum = 0;
  int weight = 2;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const int product = (*it - '0') * weight;
    sum += product > 9 ? product - 9 : product;  // the sum of its two digits
    weight = 3 - weight;
  }
  return std::string(1, static_cast<char>('0' + (10 - sum % 10) % 10));
}

long CountChar(std::string_view text, std::string_view character) {
  if (character.empty()) return 0;
  long count = 0;
  for (std::size_t at = text.find(character); at != std::string_view::npos;
       at = text.find(character, at + character.size())) {
    ++count;
  }
  return count;
}

// ---------------------------------------------------------------------------------------------
// Amounts in words

namespace {

constexpr std::array<const char*, 20> kUnits = {
    "zero",     "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
    "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
    "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr std::array<const char*, 10> kTens = {"",         "",          "vinte",    "trinta",
                                               "quarenta", "cinquenta", "sessenta", "setenta",
                                               "oitenta",  "noventa"};
constexpr std::array<const char*, 10> kHundreds = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// Groups of three digits above the thousands: singular and plural.
struct Scale {
  const char* one;
  const char* many;
};
constexpr std::array<Scale, 4> kScales = {{{"milhão", "milhões"},
                                           {"bilhão", "bilhões"},
                                           {"trilhão", "trilhões"},
                                           {"quatrilhão", "quatrilhões"}}};

void append_joined(std::string& out, std::string_view part, std::string_view joint) {
  if (!out.empty()) out += joint;
  out += part;
}

// 1 to 999 in words: "cem", "cento e um", "duzentos e trinta e quatro".
std::string group_words(int n) {
  if (n == 100) return "cem";
  std::string words;
  if (n >= 100) words = kHundreds[n / 100];
  const int rest = n % 100;
  if (rest == 0) return words;
  if (rest < 20) {
    append_joined(words, kUnits[rest], " e ");
  } else {
    append_joined(words, kTens[rest / 10], " e ");
    if (rest % 10 != 0) append_joined(words, kUnits[rest % 10], " e ");
  }
  return words;
}

// A whole number above 0 in words, its groups of three digits joined with " e ":
// "um mil e duzentos", "dois milhões e quinhentos mil e um".
std::string whole_words(std::int64_t n) {
  std::array<int, 6> groups{};  // units, thousands, millions, ...
  for (std::size_t i = 0; i < groups.size() && n > 0; ++i, n /= 1000) {
    groups[i] = static_cast<int>(n % 1000);
  }
  std::string words;
  for (std::size_t i = groups.size(); i-- > 0;) {
    const int g = groups[i];
    if (g == 0) continue;
    std::string part = group_words(g);
    if (i == 1) {
      part += " mil";
    } else if (i >= 2) {
      part += ' ';
      part += g == 1 ? kScales[i - 2].one : kScales[i - 2].many;
    }
    append_joined(words, part, " e ");
  }
  return words;
}

void append_word(std::string& out, std::string_view word) {
  if (word.empty()) return;
  out += ' ';
  out += word;
}

}  // namespace

std::string NumberToWords(double value, int language, std::string_view currency,
                          std::string_view currency_plural, std::string_view cent,
                          std::string_view cent_plural) {
  if (language != 1) vb::raise(vb::kInvalidProcedureCall, "NumberToWords");
  const std::optional<std::int64_t> scaled = vb::scale_to_integer(value, 2, vb::RoundingRule::Cut);
  if (!scaled) vb::raise(vb::kOverflow, "NumberToWords");
  const std::int64_t all_cents = std::llabs(*scaled);
  const std::int64_t whole = all_cents / 100;
  const int cents = static_cast<int>(all_cents % 100);

  std::string text = *scaled < 0 ? "menos " : "";
  if (whole > 0 || cents == 0) {
    text += whole == 0 ? "zero" : whole_words(whole);
    // "um milhão de Reais", as a whole number of millions reads.
    if (whole >= 1000000 && whole % 1000000 == 0) text += " de";
    append_word(text, whole == 1 ? currency : currency_plural);
  }
  if (cents > 0) {
    if (whole > 0) text += " e ";
    text += group_words(cents);
    append_word(text, cents == 1 ? cent : cent_plural);
  }
  return text;
}

}  // namespace Marn_Generic
