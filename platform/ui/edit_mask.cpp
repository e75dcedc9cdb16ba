/*
 * Parses a mask into slots, one for each character position of the finished text, and uses them to
 * build, fill and read back masked texts. blank and a successful fill write exactly one character
 * per slot, so position i of such a text belongs to slot i; clip and is_placeholder depend on
 * this. Text is decoded to code points first, so an accented letter in one code point takes one
 * slot.
 */
#include "platform/ui/edit_mask.h"

#include "platform/ui/utf8.h"

namespace ui {
namespace {

bool is_digit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

bool is_letter(char32_t ch) {
  return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') ||
         (ch >= 0xC0 && ch != 0xD7 && ch != 0xF7);  // accented letters of Latin-1 and beyond
}

// Turns é (0xE9) into É (0xC9) and back. The signs × (0xD7) and ÷ (0xF7) lie inside the accented
// ranges without being letters, and ß (0xDF) lies outside both, so all three come back unchanged.
char32_t to_case(char32_t ch, bool upper) {
  if (upper && ch >= U'a' && ch <= U'z') return ch - U'a' + U'A';
  if (!upper && ch >= U'A' && ch <= U'Z') return ch - U'A' + U'a';
  // Latin-1 accented letters differ by 0x20 between the cases.
  if (upper && ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 0x20;
  if (!upper && ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return ch + 0x20;
  return ch;
}

}  // namespace

EditMask::EditMask(std::string_view mask) {
  const std::u32string m = utf8::decode(mask);
  Case letter_case = Case::Keep;
  for (size_t i = 0; i < m.size(); ++i) {
    const char32_t ch = m[i];
    // A backslash that ends the mask has nothing to escape and falls through to become a literal
    // itself.
    if (ch == U'\\' && i + 1 < m.size()) {
      slots_.push_back({Kind::Literal, m[++i], letter_case});
      continue;
    }
    // Case marks take no slot and hold until the next mark: ">AAA-9999" makes 8 slots, all marked
    // Upper. Once a mark is met, nothing returns to Keep.
    if (ch == U'>' || ch == U'<') {
      letter_case = ch == U'>' ? Case::Upper : Case::Lower;
      continue;
    }
    Kind kind = Kind::Literal;
    switch (ch) {
      case U'#':
        kind = Kind::Digit;
        break;
      case U'9':
        kind = Kind::DigitOrBlank;
        break;
      case U'A':
        kind = Kind::Alnum;
        break;
      case U'a':
        kind = Kind::AlnumOrBlank;
        break;
      case U'?':
        kind = Kind::Letter;
        break;
      case U'&':
      case U'C':
        kind = Kind::Any;
        break;
      default:
        break;
    }
    // For a placeholder the literal field holds the mask symbol, such as '#', so kind must be
    // tested before literal is used.
    slots_.push_back({kind, ch, letter_case});
  }
}

bool EditMask::accepts(const Slot& slot, char32_t ch) {
  switch (slot.kind) {
    case Kind::Digit:
      return is_digit(ch);
    case Kind::DigitOrBlank:
      return is_digit(ch) || ch == U' ';
    case Kind::Alnum:
      return is_digit(ch) || is_letter(ch);
    case Kind::AlnumOrBlank:
      return is_digit(ch) || is_letter(ch) || ch == U' ';
    case Kind::Letter:
      return is_letter(ch);
    case Kind::Any:
      return ch >= 32;
    case Kind::Literal:
      return ch == slot.literal;
  }
  return false;
}

std::string EditMask::blank(char32_t prompt) const {
  std::u32string out;
  for (const Slot& s : slots_) out.push_back(s.kind == Kind::Literal ? s.literal : prompt);
  return utf8::encode(out);
}

// Walks the slots with j as the read position in the typed text. For "99999-999", both "12345678"
// and "12345-678" give "12345-678", since a typed literal is consumed where it matches and
// supplied where it is absent.
std::optional<std::string> EditMask::fill(std::string_view typed, char32_t prompt) const {
  const std::u32string t = utf8::decode(typed);
  std::u32string out;
  size_t j = 0;
  for (const Slot& s : slots_) {
    if (s.kind == Kind::Literal) {
      out.push_back(s.literal);
      if (j < t.size() && t[j] == s.literal) ++j;
      continue;
    }
    // A prompt character in the input leaves its placeholder open, so a partly filled text such as
    // "12/__" can be filled again and comes out the same.
    if (j >= t.size() || t[j] == prompt) {
      out.push_back(prompt);
      if (j < t.size()) ++j;
      continue;
    }
    char32_t ch = t[j++];
    if (s.letter_case != Case::Keep) ch = to_case(ch, s.letter_case == Case::Upper);
    if (!accepts(s, ch)) return std::nullopt;
    out.push_back(ch);
  }
  // Leftover input means too much was typed: "123" does not fit "##".
  if (j < t.size()) return std::nullopt;
  return utf8::encode(out);
}

// Reads by position, so the text must line up with the slots: "12/__" under "##/##" gives "12".
// Blanks typed into a placeholder are kept; a text shorter than the mask just ends the walk early.
std::string EditMask::clip(std::string_view text, char32_t prompt) const {
  const std::u32string t = utf8::decode(text);
  std::u32string out;
  for (size_t i = 0; i < slots_.size() && i < t.size(); ++i) {
    if (slots_[i].kind != Kind::Literal && t[i] != prompt) out.push_back(t[i]);
  }
  return utf8::encode(out);
}

int EditMask::placeholders() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.kind == Kind::Literal ? 0 : 1;
  return n;
}

bool EditMask::is_placeholder(int index) const {
  return index >= 0 && index < static_cast<int>(slots_.size()) &&
         slots_[static_cast<size_t>(index)].kind != Kind::Literal;
}

bool EditMask::is_literal_char(char32_t ch) const {
  for (const Slot& s : slots_) {
    if (s.kind == Kind::Literal && s.literal == ch) return true;
  }
  return false;
}

}  // namespace ui
