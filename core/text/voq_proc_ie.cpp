#include "core/text/voq_proc_ie.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/text/marn_generic_validators.h"

namespace Voq_Proc {

namespace {

using Digits = std::string_view;

int digit(Digits d, std::size_t i) { return d[i] - '0'; }

bool check_is(Digits d, std::size_t i, int expected) { return digit(d, i) == expected; }

// The first weights.size() digits times the weights, from the left.
int weighted(Digits d, std::initializer_list<int> weights) {
  int sum = 0;
  std::size_t i = 0;
  for (int w : weights) sum += digit(d, i++) * w;
  return sum;
}

// The first `count` digits weighted count + 1 down to 2.
int descending(Digits d, std::size_t count) {
  int sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += digit(d, i) * static_cast<int>(count + 1 - i);
  return sum;
}

// The usual modulo-11 digit: 11 minus the remainder, and 0 where that gives 10 or 11.
int mod11(int sum) {
  const int rest = sum % 11;
  return rest < 2 ? 0 : 11 - rest;
}

// The variant where 11 minus the remainder loses its tens: 10 gives 0, 11 gives 1.
int mod11_drop_tens(int sum) { return (11 - sum % 11) % 10; }

// The variant of the states that multiply the sum by 10 first.
int times_ten_mod11(int sum) { return sum * 10 % 11 % 10; }

int number_of(Digits d, std::size_t count) { return std::stoi(std::string(d.substr(0, count))); }

bool nine_digits_mod11(Digits d) {
  return d.size() == 9 && check_is(d, 8, mod11(descending(d, 8)));
}

bool starts_with_any(Digits d, std::initializer_list<std::string_view> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](std::string_view p) { return d.starts_with(p); });
}

bool ac_df(Digits d) {
  return d.size() == 13 && check_is(d, 11, mod11(weighted(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}))) &&
         check_is(d, 12, mod11(weighted(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool AC(Digits d) { return d.starts_with("01") && ac_df(d); }
bool DF(Digits d) { return starts_with_any(d, {"07", "08"}) && ac_df(d); }

// The third digit is the kind of company; the state issues numbers with any digit there.
bool AL(Digits d) {
  return d.size() == 9 && d.starts_with("24") && check_is(d, 8, times_ten_mod11(descending(d, 8)));
}

bool AP(Digits d) {
  if (d.size() != 9 || !d.starts_with("03")) return false;
  const int n = number_of(d, 8);
  int p = 0;
  int on_eleven = 0;  // the digit when 11 minus the remainder is 11
  if (n <= 3017000) {
    p = 5;
  } else if (n <= 3019022) {
    p = 9;
    on_eleven = 1;
  }
  const int dv = 11 - (p + descending(d, 8)) % 11;
  return check_is(d, 8, dv == 10 ? 0 : dv == 11 ? on_eleven : dv);
}

bool AM(Digits d) {
  if (d.size() != 9) return false;
  const int sum = descending(d, 8);
  return check_is(d, 8, sum < 11 ? 11 - sum : mod11(sum));
}

// Two check digits, the last computed first; modulo 10 or 11 as the digit that leads the
// number's body says (its first of 8 digits, its second of 9).
bool BA(Digits d) {
  if (d.size() != 8 && d.size() != 9) return false;
  const bool eleven = Digits("679").find(d[d.size() - 8]) != Digits::npos;
  auto check = [&](int sum) {
    if (eleven) return mod11(sum);
    return (10 - sum % 10) % 10;
  };
  const std::size_t body = d.size() - 2;
  const int second = check(descending(d, body));
  std::string with_second(d.substr(0, body));
  with_second += static_cast<char>('0' + second);
  const int first = check(descending(with_second, body + 1));
  return check_is(d, body, first) && check_is(d, body + 1, second);
}

// Prefixes 10, 11 and 15, and 20 to 29.
bool GO(Digits d) {
  if (d.size() != 9 || !(starts_with_any(d, {"10", "11", "15"}) || d[0] == '2')) return false;
  const int n = number_of(d, 8);
  if (n == 11094402) return d[8] == '0' || d[8] == '1';
  const int rest = descending(d, 8) % 11;
  int dv = 11 - rest;
  if (rest == 0) dv = 0;
  if (rest == 1) dv = n >= 10103105 && n <= 10119997 ? 1 : 0;
  return check_is(d, 8, dv);
}

bool MA(Digits d) { return d.starts_with("12") && nine_digits_mod11(d); }
bool MS(Digits d) { return d.starts_with("28") && nine_digits_mod11(d); }

bool MT(Digits d) {
  // Written with 9 to 11 digits; the rule counts 11, zeros in front.
  if (d.size() < 9 || d.size() > 11) return false;
  const std::string n = std::string(11 - d.size(), '0') + std::string(d);
  return check_is(n, 10, mod11(weighted(n, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool MG(Digits d) {
  if (d.size() != 13) return false;
  // First digit: a "0" goes in after the three digits of the municipality; the twelve
  // digits are weighted 1, 2, 1, 2... and the digits of the products added.
  const std::string body = std::string(d.substr(0, 3)) + "0" + std::string(d.substr(3, 8));
  int sum = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const int product = digit(body, i) * (i % 2 == 0 ? 1 : 2);
    sum += product / 10 + product % 10;
  }
  return check_is(d, 11, (10 - sum % 10) % 10) &&
         check_is(d, 12, mod11(weighted(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

// Pará's registrations begin with 15; the newer series 75 to 79 follow the same digit rule.
bool PA(Digits d) {
  return starts_with_any(d, {"15", "75", "76", "77", "78", "79"}) && nine_digits_mod11(d);
}

bool PR(Digits d) {
  return d.size() == 10 && check_is(d, 8, mod11(weighted(d, {3, 2, 7, 6, 5, 4, 3, 2}))) &&
         check_is(d, 9, mod11(weighted(d, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
}

// The 9-digit numbers of today, and the 14-digit ones of the older register.
bool PE(Digits d) {
  if (d.size() == 9) {
    return check_is(d, 7, mod11(descending(d, 7))) && check_is(d, 8, mod11(descending(d, 8)));
  }
  return d.size() == 14 &&
         check_is(d, 13, mod11_drop_tens(weighted(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool RJ(Digits d) {
  return d.size() == 8 && check_is(d, 7, mod11(weighted(d, {2, 7, 6, 5, 4, 3, 2})));
}

bool RN(Digits d) {
  if ((d.size() != 9 && d.size() != 10) || !d.starts_with("20")) return false;
  return check_is(d, d.size() - 1, times_ten_mod11(descending(d, d.size() - 1)));
}

bool RS(Digits d) {
  return d.size() == 10 && check_is(d, 9, mod11(weighted(d, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

// 14 digits since the register was renumbered; the older 9 have the municipality in front,
// outside the check.
bool RO(Digits d) {
  if (d.size() == 14) {
    return check_is(d, 13, mod11_drop_tens(weighted(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
  }
  return d.size() == 9 && check_is(d, 8, mod11_drop_tens(weighted(d.substr(3), {6, 5, 4, 3, 2})));
}

bool RR(Digits d) {
  if (d.size() != 9 || !d.starts_with("24")) return false;
  return check_is(d, 8, weighted(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

int sp_first_digit(Digits d) { return weighted(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10; }

bool SP(Digits d) {
  return d.size() == 12 && check_is(d, 8, sp_first_digit(d)) &&
         check_is(d, 11, weighted(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10);
}

// A rural producer's "P" and twelve digits: one check digit, the ninth; the last three are
// the producer's own sequence.
bool SP_rural(Digits d) { return d.size() == 12 && check_is(d, 8, sp_first_digit(d)); }

// 9 digits, or 11 with the company kind (01, 02, 03 or 99) as third and fourth, outside the
// check.
bool TO(Digits d) {
  if (d.size() == 9) return nine_digits_mod11(d);
  if (d.size() != 11 || !starts_with_any(d.substr(2), {"01", "02", "03", "99"})) return false;
  const std::string body = std::string(d.substr(0, 2)) + std::string(d.substr(4, 6));
  return check_is(d, 10, mod11(descending(body, 8)));
}

struct StateRule {
  std::string_view state;
  bool (*valid)(Digits);
};

constexpr std::array<StateRule, 27> kRules = {{
    {"AC", AC},
    {"AL", AL},
    {"AP", AP},
    {"AM", AM},
    {"BA", BA},
    {"CE", nine_digits_mod11},
    {"DF", DF},
    {"ES", nine_digits_mod11},
    {"GO", GO},
    {"MA", MA},
    {"MT", MT},
    {"MS", MS},
    {"MG", MG},
    {"PA", PA},
    {"PB", nine_digits_mod11},
    {"PR", PR},
    {"PE", PE},
    {"PI", nine_digits_mod11},
    {"RJ", RJ},
    {"RN", RN},
    {"RS", RS},
    {"RO", RO},
    {"RR", RR},
    {"SC", nine_digits_mod11},
    {"SP", SP},
    {"SE", nine_digits_mod11},
    {"TO", TO},
}};

std::string trimmed_upper(const db::Value& v) {
  std::string text = v.text_or_empty();
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

bool ValidateIE(const db::Value& state, const db::Value& number) {
  const std::string text = trimmed_upper(number);
  if (text == "ISENTO") return true;
  const std::string uf = trimmed_upper(state).substr(0, 2);
  const auto rule =
      std::find_if(kRules.begin(), kRules.end(), [&](const StateRule& r) { return r.state == uf; });
  if (rule == kRules.end()) return false;

  const bool rural = uf == "SP" && text.starts_with('P');
  const std::string digits = Marn_Generic::OnlyDigits(rural ? text.substr(1) : text);
  // Every rule would take a run of zeros, which no office issues.
  if (digits.find_first_not_of('0') == std::string::npos) return false;
  return rural ? SP_rural(digits) : rule->valid(digits);
}

}  // namespace Voq_Proc
