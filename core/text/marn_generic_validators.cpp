#include "core/text/marn_generic_validators.h"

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

// The groups of three digits of a whole number, units first.
std::array<int, 6> groups_of(std::int64_t n) {
  std::array<int, 6> groups{};
  for (std::size_t i = 0; i < groups.size() && n > 0; ++i, n /= 1000) {
    groups[i] = static_cast<int>(n % 1000);
  }
  return groups;
}

void append_joined(std::string& out, std::string_view part, std::string_view joint) {
  if (!out.empty()) out += joint;
  out += part;
}

// Portuguese ---------------------------------------------------------------------------------

constexpr std::array<const char*, 20> kPtUnits = {
    "zero",     "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
    "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
    "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr std::array<const char*, 10> kPtTens = {"",         "",          "vinte",    "trinta",
                                                 "quarenta", "cinquenta", "sessenta", "setenta",
                                                 "oitenta",  "noventa"};
constexpr std::array<const char*, 10> kPtHundreds = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// Groups above the thousands: singular and plural.
struct Scale {
  const char* one;
  const char* many;
};
constexpr std::array<Scale, 4> kPtScales = {{{"milhão", "milhões"},
                                             {"bilhão", "bilhões"},
                                             {"trilhão", "trilhões"},
                                             {"quatrilhão", "quatrilhões"}}};

// 1 to 999: "cem", "cento e um", "duzentos e trinta e quatro".
std::string pt_group(int n) {
  if (n == 100) return "cem";
  std::string words;
  if (n >= 100) words = kPtHundreds[n / 100];
  const int rest = n % 100;
  if (rest == 0) return words;
  if (rest < 20) {
    append_joined(words, kPtUnits[rest], " e ");
  } else {
    append_joined(words, kPtTens[rest / 10], " e ");
    if (rest % 10 != 0) append_joined(words, kPtUnits[rest % 10], " e ");
  }
  return words;
}

// A whole number above 0. The groups follow one another with a blank; "e" joins only the last
// group, when it is below a hundred or a whole number of hundreds: "mil e cem", "dois mil
// cento e vinte e cinco", "um milhão duzentos e trinta e quatro mil e quinhentos".
std::string pt_whole(std::int64_t n) {
  const std::array<int, 6> groups = groups_of(n);
  std::size_t last = 0;
  while (groups[last] == 0) ++last;
  std::string words;
  for (std::size_t i = groups.size(); i-- > 0;) {
    const int g = groups[i];
    if (g == 0) continue;
    std::string part;
    if (i == 1) {
      part = g == 1 ? "mil" : pt_group(g) + " mil";
    } else {
      part = pt_group(g);
      if (i >= 2)
        part += std::string(" ") + (g == 1 ? kPtScales[i - 2].one : kPtScales[i - 2].many);
    }
    const bool joined = i == last && (g < 100 || g % 100 == 0);
    append_joined(words, part, joined ? " e " : " ");
  }
  return words;
}

// English ------------------------------------------------------------------------------------

constexpr std::array<const char*, 20> kEnUnits = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 10> kEnTens = {"",      "",      "twenty",  "thirty", "forty",
                                                 "fifty", "sixty", "seventy", "eighty", "ninety"};
constexpr std::array<const char*, 6> kEnScales = {"",        "thousand", "million",
                                                  "billion", "trillion", "quadrillion"};

// 1 to 999: "one hundred five", "twenty-one".
std::string en_group(int n) {
  std::string words;
  if (n >= 100) words = std::string(kEnUnits[n / 100]) + " hundred";
  const int rest = n % 100;
  if (rest == 0) return words;
  std::string tail = rest < 20 ? kEnUnits[rest] : kEnTens[rest / 10];
  if (rest >= 20 && rest % 10 != 0) tail += std::string("-") + kEnUnits[rest % 10];
  append_joined(words, tail, " ");
  return words;
}

std::string en_whole(std::int64_t n) {
  const std::array<int, 6> groups = groups_of(n);
  std::string words;
  for (std::size_t i = groups.size(); i-- > 0;) {
    if (groups[i] == 0) continue;
    std::string part = en_group(groups[i]);
    if (i > 0) part += std::string(" ") + kEnScales[i];
    append_joined(words, part, " ");
  }
  return words;
}

// Spanish ------------------------------------------------------------------------------------

// Before a noun (the currency, "mil", "millones") one is "un": "veintiún reales".
constexpr std::array<const char*, 30> kEsUnits = {
    "cero",         "un",          "dos",        "tres",        "cuatro",     "cinco",
    "seis",         "siete",       "ocho",       "nueve",       "diez",       "once",
    "doce",         "trece",       "catorce",    "quince",      "dieciséis",  "diecisiete",
    "dieciocho",    "diecinueve",  "veinte",     "veintiún",    "veintidós",  "veintitrés",
    "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
constexpr std::array<const char*, 10> kEsTens = {"",         "",          "veinte",  "treinta",
                                                 "cuarenta", "cincuenta", "sesenta", "setenta",
                                                 "ochenta",  "noventa"};
constexpr std::array<const char*, 10> kEsHundreds = {
    "",           "ciento",      "doscientos",  "trescientos", "cuatrocientos",
    "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

// 1 to 999: "cien", "ciento un", "treinta y dos".
std::string es_group(int n) {
  if (n == 100) return "cien";
  std::string words;
  if (n >= 100) words = kEsHundreds[n / 100];
  const int rest = n % 100;
  if (rest == 0) return words;
  std::string tail = rest < 30 ? kEsUnits[rest] : kEsTens[rest / 10];
  if (rest >= 30 && rest % 10 != 0) tail += std::string(" y ") + kEsUnits[rest % 10];
  append_joined(words, tail, " ");
  return words;
}

// 1 to 999,999: "mil", "dos mil trescientos".
std::string es_below_million(int n) {
  std::string words;
  const int thousands = n / 1000;
  if (thousands == 1) words = "mil";
  if (thousands > 1) words = es_group(thousands) + " mil";
  if (n % 1000 != 0) append_joined(words, es_group(n % 1000), " ");
  return words;
}

// The long scale: a thousand millions ("mil millones"), then "billón" for a million millions.
std::string es_whole(std::int64_t n) {
  const int billions = static_cast<int>(n / 1000000000000);
  const int millions = static_cast<int>(n / 1000000 % 1000000);
  const int rest = static_cast<int>(n % 1000000);
  std::string words;
  if (billions == 1) words = "un billón";
  if (billions > 1) words = es_below_million(billions) + " billones";
  if (millions == 1) append_joined(words, "un millón", " ");
  if (millions > 1) append_joined(words, es_below_million(millions) + " millones", " ");
  if (rest > 0) append_joined(words, es_below_million(rest), " ");
  return words;
}

// What differs between the languages beyond the numbers themselves.
struct Language {
  std::string (*whole)(std::int64_t);
  std::string (*group)(int);
  const char* zero;
  const char* minus;
  const char* cents_joint;  // between the whole part and the cents
  bool of_before_millions;  // "um milhão de Reais", "un millón de reales"
};

const Language kLanguages[] = {
    {pt_whole, pt_group, "zero", "menos ", " e ", true},
    {en_whole, en_group, "zero", "minus ", " and ", false},
    {es_whole, es_group, "cero", "menos ", " con ", true},
};

void append_word(std::string& out, std::string_view word) {
  if (word.empty()) return;
  out += ' ';
  out += word;
}

}  // namespace

std::string NumberToWords(double value, int language, std::string_view currency,
                          std::string_view currency_plural, std::string_view cent,
                          std::string_view cent_plural) {
  if (language < 1 || language > 3) vb::raise(vb::kInvalidProcedureCall, "NumberToWords");
  const Language& words = kLanguages[language - 1];
  const std::optional<std::int64_t> scaled = vb::scale_to_integer(value, 2, vb::RoundingRule::Cut);
  if (!scaled) vb::raise(vb::kOverflow, "NumberToWords");
  const std::int64_t all_cents = std::llabs(*scaled);
  const std::int64_t whole = all_cents / 100;
  const int cents = static_cast<int>(all_cents % 100);

  std::string text = *scaled < 0 ? words.minus : "";
  if (whole > 0 || cents == 0) {
    text += whole == 0 ? words.zero : words.whole(whole);
    // A whole number of millions reads as a noun: "um milhão de Reais".
    if (words.of_before_millions && whole >= 1000000 && whole % 1000000 == 0) text += " de";
    append_word(text, whole == 1 ? currency : currency_plural);
  }
  if (cents > 0) {
    if (whole > 0) text += words.cents_joint;
    text += words.group(cents);
    append_word(text, cents == 1 ? cent : cent_plural);
  }
  return text;
}

}  // namespace Marn_Generic
