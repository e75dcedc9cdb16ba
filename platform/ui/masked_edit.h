// MaskedEdit: an edit field with an input mask (EditMask). Text holds the literals and the
// prompt character at empty places; ClipText only what was typed. Change follows every change.
// The field edits as any desktop field: a caret and a selection in Text's characters, typing
// over the selection, Delete and Backspace of it, the caret keys with Shift, Ctrl+A and a paste;
// each edit takes the typed characters around it and fills the mask again from them, so the
// literals stay in place. Without a mask, MaxLength limits what is typed.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/edit_buffer.h"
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
  int MaxLength() const { return max_length_; }  // without a mask; 0: no limit
  void SetMaxLength(int length);
  int SelStart() const { return buffer_.sel_start; }
  int SelLength() const { return buffer_.sel_length; }
  void SetSelStart(int start);
  void SetSelLength(int length);
  std::string SelText() const { return buffer_.selected(); }

  std::function<void()> Change;

  // The user types: focus (the field is then typed over from its first place), then each
  // character fills the next place; a character that fits no place is ignored, as the desktop
  // beeps. Literals of the mask need not be typed.
  void user_type(std::string_view text);
  void user_clear();
  // The user pastes `text` over the selection: the mask's literals in it are passed over;
  // a text that does not fit is refused (UserActionError), leaving the field as it was.
  void user_paste(std::string_view text);
  // The user places the caret (a click) or selects with the pointer, in Text's characters.
  void user_select(int start, int length);

  void key_down_default(int key_code, int shift) override;
  void key_press_default(int key_ascii) override;

 private:
  char32_t prompt_char() const;
  void set(std::string text);
  // The caret to the first empty place (the end when the mask is full).
  void caret_to_first_empty();
  // Replaces Text's characters [from, to) by `insert`, filling the mask again; false (and no
  // change) when the result does not fit.
  bool replace(int from, int to, std::u32string_view insert);
  bool erase_selection_or(bool forward);
  // Without a mask the buffer is edited in place: its text becomes Text.
  void set_from_buffer_text();

  std::string mask_text_;
  EditMask mask_;
  std::string prompt_ = "_";
  std::string text_;
  EditBuffer buffer_;  // its text mirrors text_, for the caret and the selection
  bool locked_ = false;
  int max_length_ = 0;
};

}  // namespace ui
