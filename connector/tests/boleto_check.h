// What a bank's collection system checks of a boleto, computed here on their own: the 44-digit
// bar code's general check digit (module 11, weights 2 to 9; 0, 1 and 10 give 1), the three
// module-10 digits of the digitable line and that the line carries the bar code's parts.
#pragma once

#include <string>

namespace connector::test {

inline int mod10(const std::string& d) {
  int sum = 0, weight = 2;
  for (auto it = d.rbegin(); it != d.rend(); ++it) {
    int p = (*it - '0') * weight;
    sum += p > 9 ? p - 9 : p;
    weight = weight == 2 ? 1 : 2;
  }
  return (10 - sum % 10) % 10;
}

inline int mod11(const std::string& d, int low_result) {
  int sum = 0, weight = 2;
  for (auto it = d.rbegin(); it != d.rend(); ++it) {
    sum += (*it - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int dv = 11 - sum % 11;
  return dv > 9 ? low_result : dv;
}

// Empty when the bar code and the line (47 digits, or printed with dots and blanks) agree and
// pass their check digits; otherwise what fails.
inline std::string febraban_fault(const std::string& bar, std::string line) {
  std::string digits;
  for (char c : line)
    if (c >= '0' && c <= '9') digits += c;
  if (bar.size() != 44) return "bar code of " + std::to_string(bar.size()) + " digits";
  if (digits.size() != 47) return "line of " + std::to_string(digits.size()) + " digits";
  if (bar[3] != '9') return "currency not 9";
  const std::string rest = bar.substr(0, 4) + bar.substr(5);
  if (bar[4] - '0' != mod11(rest, 1) || bar[4] == '0') return "general check digit";
  const std::string f1 = digits.substr(0, 9), f2 = digits.substr(10, 10),
                    f3 = digits.substr(21, 10);
  if (digits[9] - '0' != mod10(f1)) return "field 1 digit";
  if (digits[20] - '0' != mod10(f2)) return "field 2 digit";
  if (digits[31] - '0' != mod10(f3)) return "field 3 digit";
  if (f1.substr(0, 4) != bar.substr(0, 4)) return "field 1 bank and currency";
  if (f1.substr(4) + f2 + f3 != bar.substr(19)) return "free field in the line";
  if (digits[32] != bar[4]) return "field 4";
  if (digits.substr(33) != bar.substr(5, 14)) return "field 5";
  return {};
}

}  // namespace connector::test
