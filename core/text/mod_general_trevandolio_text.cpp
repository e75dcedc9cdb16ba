#include "core/text/mod_general_trevandolio_text.h"

#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"

namespace mod_General_Trevandolio {

std::string FirstWord(std::string_view text) {
  std::string trimmed = vb::Trim(text);
  const std::size_t blank = trimmed.find(' ');
  if (blank != std::string::npos) trimmed.resize(blank);
  return trimmed;
}

namespace {

// The characters of a UTF-8 text, each as its own bytes.
std::vector<std::string_view> characters_of(std::string_view text) {
  std::vector<std::string_view> chars;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      chars.push_back(text.substr(start, i - start));
      start = i;
    }
  }
  return chars;
}

}  // namespace

std::string AbbreviateText(std::string_view text, int length) {
  if (length <= 0) return {};
  const std::vector<std::string_view> chars = characters_of(text);
  std::string taken;
  std::size_t first = 0;
  std::size_t last = chars.size();  // one past the last character not taken
  for (int count = 0; count < length && first < last; ++count) {
    taken += count % 2 == 0 ? chars[first++] : chars[--last];
  }
  return Voq_Proc::ZeroFill(taken, length, 1);
}

std::string EncodeUTF8(std::string_view text) {
  std::string encoded;
  encoded.reserve(text.size() * 2);
  for (char byte : text) encoded += vb::Chr(static_cast<unsigned char>(byte));
  return encoded;
}

std::string JoinCheckNumbers(const std::vector<std::string>& numbers) {
  std::string joined;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) joined += " / ";
    joined += vb::Trim(numbers[i]);
  }
  return joined;
}

}  // namespace mod_General_Trevandolio
