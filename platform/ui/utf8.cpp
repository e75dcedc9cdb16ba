#include "platform/ui/utf8.h"

#include "platform/vb/utf8.h"

namespace ui::utf8 {
namespace {

// Length of the sequence starting at text[i], 1 for a byte that starts no valid sequence.
size_t sequence_length(std::string_view text, size_t i, char32_t* out) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  size_t n = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    if (out) *out = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    cp = b0 & 0x07;
  } else {
    if (out) *out = 0xFFFD;
    return 1;
  }
  if (i + n > text.size()) {
    if (out) *out = 0xFFFD;
    return 1;
  }
  for (size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      if (out) *out = 0xFFFD;
      return 1;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (out) *out = cp;
  return n;
}

}  // namespace

std::u32string decode(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    i += sequence_length(text, i, &cp);
    out.push_back(cp);
  }
  return out;
}

std::string encode(char32_t ch) {
  std::string out;
  vb::append_utf8(ch, out);
  return out;
}

std::string encode(std::u32string_view text) {
  std::string out;
  for (char32_t ch : text) out += encode(ch);
  return out;
}

int length(std::string_view text) {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++n) i += sequence_length(text, i, nullptr);
  return n;
}

size_t offset(std::string_view text, int index) {
  size_t i = 0;
  for (int n = 0; n < index && i < text.size(); ++n) i += sequence_length(text, i, nullptr);
  return i;
}

std::string substr(std::string_view text, int start, int count) {
  const size_t from = offset(text, start);
  const size_t to = from + offset(text.substr(from), count);
  return std::string(text.substr(from, to - from));
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}

}  // namespace ui::utf8
