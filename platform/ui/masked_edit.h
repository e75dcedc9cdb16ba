// MaskedEdit: an edit field with an input mask (EditMask). Text holds the literals and the
// prompt character at empty places; ClipText only what was typed. Change follows every change.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/edit_mask.h"

namespace ui {

class MaskedEdit : public Control {
 public:
  MaskedEdit(Form* form, std::string name, std::string mask = {});

  const std::string& Mask() const { return mask_text_; }
  void SetMask(std::string mask);  // clears the text
  const std::string& PromptChar() const { return prompt_; }
  void SetPromptChar(std::string prompt);  // one character
  const std::string& Text() const { return text_; }
  // Fills the mask from the characters given; text that does not fit raises run-time error 380.
  void SetText(std::string_view text);
  std::string ClipText() const;
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);

  std::function<void()> Change;

  // The user types: focus (the field is then typed over from its first place), then each
  // character fills the next place; a character that fits no place is ignored, as the desktop
  // beeps. Literals of the mask need not be typed.
  void user_type(std::string_view text);
  void user_clear();

  void key_press_default(int key_ascii) override;

 private:
  char32_t prompt_char() const;
  void set(std::string text);

  std::string mask_text_;
  EditMask mask_;
  std::string prompt_ = "_";
  std::string text_;
  bool locked_ = false;
};

}  // namespace ui
