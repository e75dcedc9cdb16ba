// EditMask: the placeholder syntax of masked fields ("##/##/####", "99999-999", ">AAA-9999"):
// # digit, 9 digit or blank, A letter or digit, a letter, digit or blank, ? letter, & or C any
// character, \ makes the next character literal, > and < turn what follows to upper or lower
// case; every other character is a literal shown as is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class EditMask {
 public:
  explicit EditMask(std::string_view mask = {});

  bool empty() const { return slots_.empty(); }
  // The text with nothing typed: literals and the prompt character at each placeholder.
  std::string blank(char32_t prompt = U'_') const;
  // Fills the placeholders from `typed` in order (literals of the mask met in `typed` are
  // skipped over); null when a character does not fit its placeholder or too many are given.
  std::optional<std::string> fill(std::string_view typed, char32_t prompt = U'_') const;
  // The characters at the placeholders of a text made by fill (prompt characters left out).
  std::string clip(std::string_view text, char32_t prompt = U'_') const;
  int placeholders() const;
  // Whether the character at `index` of a filled text is a placeholder (not a literal).
  bool is_placeholder(int index) const;
  // The mask's literal characters, which a pasted text may carry and typing need not.
  bool is_literal_char(char32_t ch) const;

 private:
  enum class Kind { Literal, Digit, DigitOrBlank, Alnum, AlnumOrBlank, Letter, Any };
  enum class Case { Keep, Upper, Lower };
  struct Slot {
    Kind kind;
    char32_t literal;
    Case letter_case;
  };
  static bool accepts(const Slot& slot, char32_t ch);

  std::vector<Slot> slots_;
};

}  // namespace ui
