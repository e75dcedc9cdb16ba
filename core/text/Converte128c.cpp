#include "core/text/Converte128c.h"

#include <algorithm>

#include "platform/vb/strings.h"

namespace Converte128c {

namespace {

constexpr int kStartC = 105;
constexpr int kStop = 106;

std::string symbol(int value) { return vb::Chr(value <= 94 ? value + 32 : value + 105); }

}  // namespace

std::string EncodeCode128C(std::string_view digits) {
  const bool all_digits =
      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits.empty() || digits.size() % 2 != 0 || !all_digits) return {};

  std::string text = symbol(kStartC);
  long check = kStartC;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int value = (digits[i] - '0') * 10 + (digits[i + 1] - '0');
    check += value * static_cast<long>(i / 2 + 1);
    text += symbol(value);
  }
  text += symbol(static_cast<int>(check % 103));
  text += symbol(kStop);
  return text;
}

}  // namespace Converte128c
