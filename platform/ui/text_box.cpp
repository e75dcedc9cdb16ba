/*
 * Keeps an edit box's text, caret and selection in one edit buffer, changed by two routes that
 * meet in after_edit. Code uses the setters, which ignore the lock and the length limit. Typing
 * takes the focus first, passes through the form and edits in the key default methods, where both
 * apply.
 */
#include "platform/ui/text_box.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/utf8.h"

namespace ui {

TextBox::TextBox(Form* form, std::string name, std::string text)
    : Control(form, std::move(name), ControlKind::TextBox) {
  buffer_.assign(std::move(text));
}

void TextBox::SetText(std::string text) {
  const bool differs = text != buffer_.text;
  buffer_.assign(std::move(text));
  after_edit(differs);
}

void TextBox::SetMaxLength(int length) {
  max_length_ = length < 0 ? 0 : length;
  changed(Prop::Style);
}

void TextBox::SetPasswordChar(std::string password_char) {
  password_char_ = utf8::substr(password_char, 0, 1);
  changed(Prop::Style);
}

void TextBox::SetLocked(bool locked) {
  locked_ = locked;
  changed(Prop::Locked);
}

void TextBox::SetMultiLine(bool multi_line) {
  multi_line_ = multi_line;
  changed(Prop::Style);
}

void TextBox::SetAlignment(int alignment) {
  alignment_ = alignment;
  changed(Prop::Style);
}

void TextBox::SetSelStart(int start) {
  buffer_.select(start, 0);
  changed(Prop::Selection);
}

void TextBox::SetSelLength(int length) {
  // The length counts from the current start, and SetSelStart resets it to 0, so code sets the
  // start first.
  buffer_.select(buffer_.sel_start, length);
  changed(Prop::Selection);
}

std::string TextBox::SelText() const { return buffer_.selected(); }

void TextBox::SetSelText(std::string text) {
  // The edit happens in place, so a copy decides whether Change is due: putting "ab" over a
  // selected "ab" raises none.
  const std::string before = buffer_.text;
  buffer_.replace_selection(text);
  after_edit(buffer_.text != before);
}

// Observers hear of the new text and selection before the Change handler runs. An unchanged text
// still reports the selection, since the caret may have moved.
void TextBox::after_edit(bool text_changed) {
  if (text_changed) changed(Prop::Text);
  changed(Prop::Selection);
  if (text_changed) raise(Change);
}

void TextBox::user_type(std::string_view text) {
  require_usable("type into");
  bool focused = has_focus();
  if (!focused) {
    // The user clicks after the last character; GotFocus may then select otherwise.
    buffer_.caret_to_end();
    run_event([&] { focused = take_user_focus(); });
    if (!focused) return;
    changed(Prop::Selection);
  }
  form().user_type(text);
}

void TextBox::user_replace(std::string_view text) {
  require_usable("type into");
  bool focused = has_focus();
  if (!focused) {
    run_event([&] { focused = take_user_focus(); });
    if (!focused) return;
  }
  // Selecting waits until the focus is here, since a GotFocus handler may set a selection of its
  // own.
  user_select_all();
  // Replacing with nothing is deleting the selected text.
  if (text.empty()) {
    form().user_key(vbKeyDelete);
  } else {
    form().user_type(text);
  }
}

void TextBox::user_select_all() {
  buffer_.select_all();
  changed(Prop::Selection);
}

// The lock stops Delete and undo but not caret movement.
void TextBox::key_down_default(int key_code, int shift) {
  if (key_code == vbKeyDelete) {
    if (!locked_ && buffer_.delete_forward()) after_edit(true);
    return;
  }
  if (EditBuffer::is_undo_key(key_code, shift)) {
    if (!locked_ && buffer_.undo()) after_edit(true);
    return;
  }
  if (buffer_.move_caret(key_code, shift)) changed(Prop::Selection);
}

void TextBox::key_press_default(int key_ascii) {
  if (locked_) return;
  if (key_ascii == vbKeyBack) {
    if (buffer_.backspace()) after_edit(true);
    return;
  }
  if (key_ascii == vbKeyReturn) {
    if (multi_line_ && buffer_.replace_selection("\r\n", max_length_)) {
      after_edit(true);
    }
    return;
  }
  // Remaining control codes are dropped: 31 is ignored, while 32, the space, goes in.
  if (key_ascii < 32 || key_ascii == 127) return;
  const std::string ch = utf8::encode(static_cast<char32_t>(key_ascii));
  if (buffer_.replace_selection(ch, max_length_)) after_edit(true);
}

}  // namespace ui
