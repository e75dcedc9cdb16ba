// TextBox: an edit box (also the toolkit's flat edit). Text is UTF-8; SelStart, SelLength and
// MaxLength count characters. Change follows every change of Text, from code or typing; code may
// set a text longer than MaxLength, typing stops at it. Locked boxes take the focus and the key
// events but keep their text.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/edit_buffer.h"

namespace ui {

class TextBox : public Control {
 public:
  TextBox(Form* form, std::string name, std::string text = {});

  const std::string& Text() const { return buffer_.text; }
  void SetText(std::string text);                // caret to the start, no selection
  int MaxLength() const { return max_length_; }  // 0: no limit
  void SetMaxLength(int length);
  const std::string& PasswordChar() const { return password_char_; }  // "" or one character
  void SetPasswordChar(std::string password_char);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  bool MultiLine() const { return multi_line_; }
  void SetMultiLine(bool multi_line);
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);

  int SelStart() const { return buffer_.sel_start; }
  void SetSelStart(int start);  // clamped to the text; the selection becomes empty
  int SelLength() const { return buffer_.sel_length; }
  void SetSelLength(int length);  // clamped to the text after SelStart
  std::string SelText() const;
  void SetSelText(std::string text);  // replaces the selection, caret after it

  std::function<void()> Change;

  // The user types into the box: the focus moves here first (caret at the end of the text when
  // it was elsewhere), then each character runs KeyDown, KeyPress, the edit and KeyUp.
  void user_type(std::string_view text);
  // Selects the whole text (as a triple click) and types over it.
  void user_replace(std::string_view text);
  // Selects the whole text without events.
  void user_select_all();

  bool wants_enter() const override { return multi_line_; }
  void key_down_default(int key_code, int shift) override;
  void key_press_default(int key_ascii) override;

 private:
  void after_edit(bool text_changed);

  EditBuffer buffer_;
  int max_length_ = 0;
  std::string password_char_;
  bool locked_ = false;
  bool multi_line_ = false;
  int alignment_ = vbLeftJustify;
};

}  // namespace ui
