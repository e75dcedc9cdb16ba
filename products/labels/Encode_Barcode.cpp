/*
 * Turns a text into the characters of a bar-code font, and such a text back into symbol values.
 * The encoder rejects unsuitable input first, then walks the text once, moving between code set B
 * (one character a symbol) and C (two digits a symbol), and last appends the check and stop
 * symbols. font_char and symbol_of invert each other, so the check can be summed over the
 * characters already written.
 */
#include "products/labels/Encode_Barcode.h"

#include "platform/vb/strings.h"
#include "platform/vb/utf8.h"

namespace products::labels {
namespace {

constexpr char32_t kStartB = 209;
constexpr char32_t kStartC = 210;
constexpr char32_t kCodeC = 204;
constexpr char32_t kCodeB = 205;
constexpr char32_t kStop = 211;
constexpr char32_t kShift = 203;

char32_t font_char(int symbol) {
  return static_cast<char32_t>(symbol <= 94 ? symbol + 32 : symbol + 105);
}

int symbol_of(char32_t c) { return c < 127 ? static_cast<int>(c) - 32 : static_cast<int>(c) - 105; }

// The text's characters as code points.
std::u32string code_points(std::string_view text) {
  std::u32string out;
  for (long i = 1, n = vb::Len(text); i <= n; ++i)
    out.push_back(static_cast<char32_t>(vb::AscW(vb::Mid(text, i, 1))));
  return out;
}

std::string utf8_text(const std::u32string& code) {
  std::string out;
  for (char32_t c : code) vb::append_utf8(c, out);
  return out;
}

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Positions i .. i + count - 1 (0-based) all exist and hold digits.
bool digits_at(const std::u32string& code, std::size_t i, std::size_t count) {
  if (i + count > code.size()) return false;
  for (std::size_t k = i; k < i + count; ++k) {
    if (!is_digit(code[k])) return false;
  }
  return true;
}

}  // namespace

std::string Encode_Barcode(std::string_view text) {
  const std::u32string code = code_points(text);
  if (code.empty()) return {};
  for (char32_t c : code) {
    if (!((c >= 32 && c <= 126) || c == kShift)) return {};
  }
  std::u32string out;
  bool set_c = false;
  const std::size_t n = code.size();
  std::size_t i = 0;
  while (i < n) {
    if (!set_c) {
      // Code set C pays off for a run of four digits at the start or the end, six elsewhere.
      const std::size_t run = (i == 0 || i + 4 == n) ? 4 : 6;
      // In "A12345" the 1 is still written in set B, since five digits are left; at the 2 exactly
      // four remain, so the rest goes out as the pairs 23 and 45.
      if (digits_at(code, i, run)) {
        if (i == 0) {
          out = std::u32string(1, kStartC);
        } else {
          out += kCodeC;
        }
        set_c = true;
      } else if (i == 0) {
        out = std::u32string(1, kStartB);
      }
    }
    if (set_c) {
      if (digits_at(code, i, 2)) {
        out += font_char((code[i] - U'0') * 10 + (code[i + 1] - U'0'));
        i += 2;
        continue;
      }
      // An odd digit or a non-digit ends set C, and the character itself follows in set B.
      out += kCodeB;
      set_c = false;
    }
    out += code[i];
    ++i;
  }
  int check = 0;
  for (std::size_t k = 0; k < out.size(); ++k) {
    // The start symbol and the first data symbol both weigh 1. "1234" gives 105 + 1*12 + 2*34 =
    // 185, so the check is 82.
    check = (check + static_cast<int>(k == 0 ? 1 : k) * symbol_of(out[k])) % 103;
  }
  out += font_char(check);
  out += kStop;
  return utf8_text(out);
}

std::vector<int> barcode_symbols(std::string_view font_text) {
  std::vector<int> out;
  for (char32_t c : code_points(font_text)) out.push_back(symbol_of(c));
  return out;
}

}  // namespace products::labels
