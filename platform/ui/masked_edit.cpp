/*
 * Keeps an edit field whose text_ is the filled mask, with buffer_ mirroring it to hold the caret
 * and selection. With a mask, keys and pastes end in replace, which gathers the typed characters
 * around the edited range and fills the mask again. Without one, buffer_ is edited first and its
 * text is copied to text_. Either way text_ and buffer_ must agree before Change is raised,
 * because a handler may read the text or selection.
 */
#include "platform/ui/masked_edit.h"

#include <algorithm>

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/utf8.h"
#include "platform/vb/error.h"

namespace ui {

MaskedEdit::MaskedEdit(Form* form, std::string name, std::string mask)
    : Control(form, std::move(name), ControlKind::MaskedEdit) {
  SetMask(std::move(mask));
}

// Falls back to an underscore when prompt_ is empty, so the tests for empty places have a
// character to compare with.
char32_t MaskedEdit::prompt_char() const {
  const std::u32string p = utf8::decode(prompt_);
  return p.empty() ? U'_' : p.front();
}

// The order matters: blank needs the new mask_, and caret_to_first_empty copies the new text_ into
// buffer_.
void MaskedEdit::SetMask(std::string mask) {
  mask_text_ = std::move(mask);
  mask_ = EditMask(mask_text_);
  text_ = mask_.blank(prompt_char());
  caret_to_first_empty();
  changed(Prop::Style);
  changed(Prop::Text);
}

void MaskedEdit::SetPromptChar(std::string prompt) {
  // Read before prompt_ changes, because ClipText tells empty places by the current prompt;
  // afterwards the old prompt characters would pass for typed ones. If the refill fails, text_
  // stays as it was.
  const std::string old_clip = ClipText();
  prompt_ = utf8::substr(prompt, 0, 1);
  if (auto filled = mask_.fill(old_clip, prompt_char())) text_ = *filled;
  caret_to_first_empty();
  changed(Prop::Style);
}

void MaskedEdit::SetText(std::string_view text) {
  // Without a mask the text is taken whole: MaxLength limits typing and pasting, not text set by
  // code.
  if (mask_.empty()) {
    set(std::string(text));
    return;
  }
  // Empty text means the blank mask and does not go through fill. A failed fill throws before set
  // is reached, so the field keeps its text.
  auto filled =
      text.empty() ? std::optional(mask_.blank(prompt_char())) : mask_.fill(text, prompt_char());
  if (!filled) throw vb::RuntimeError(380, "Invalid property value");
  set(std::move(*filled));
}

std::string MaskedEdit::ClipText() const {
  return mask_.empty() ? text_ : mask_.clip(text_, prompt_char());
}

void MaskedEdit::SetLocked(bool locked) {
  locked_ = locked;
  changed(Prop::Locked);
}

void MaskedEdit::SetMaxLength(int length) {
  max_length_ = std::max(0, length);
  changed(Prop::Style);
}

void MaskedEdit::SetSelStart(int start) {
  buffer_.select(start, 0);
  changed(Prop::Selection);
}

void MaskedEdit::SetSelLength(int length) {
  buffer_.select(buffer_.sel_start, length);
  changed(Prop::Selection);
}

// Also brings buffer_ into line with text_, so it must follow a direct assignment to text_. With
// the slash a literal and _ the prompt, 12/_4 puts the caret at 3; a full mask, or no mask, puts
// it at the end.
void MaskedEdit::caret_to_first_empty() {
  buffer_.assign(text_);
  const std::u32string t = utf8::decode(text_);
  const char32_t prompt = prompt_char();
  int at = static_cast<int>(t.size());
  if (!mask_.empty()) {
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
      if (mask_.is_placeholder(i) && t[static_cast<size_t>(i)] == prompt) {
        at = i;
        break;
      }
    }
  }
  buffer_.select(at, 0);
}

// Equal text returns early, leaving the caret where it is and raising no Change.
void MaskedEdit::set(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  caret_to_first_empty();
  changed(Prop::Text);
  raise(Change);
}

// Characters are kept by order, not by place, so those after the edit move to fill a gap. With a
// mask of two digits, a slash and two digits, deleting [1, 2) from 12/34 leaves before = 1 and
// after = 34, and the refill from 134 gives 13/4_. Literals and prompt characters inside the range
// count as nothing.
bool MaskedEdit::replace(int from, int to, std::u32string_view insert) {
  const std::u32string t = utf8::decode(text_);
  const char32_t prompt = prompt_char();
  const int n = static_cast<int>(t.size());
  std::u32string before;
  std::u32string after;
  for (int i = 0; i < n; ++i) {
    const char32_t ch = t[static_cast<size_t>(i)];
    if (!mask_.is_placeholder(i) || ch == prompt) continue;
    if (i < from) {
      before.push_back(ch);
    } else if (i >= to) {
      after.push_back(ch);
    }
  }
  std::u32string typed = before + std::u32string(insert) + after;
  auto filled = mask_.fill(utf8::encode(typed), prompt);
  // Typing with the mask full writes over the character at the caret.
  if (!filled && !insert.empty() && !after.empty()) {
    // Typing 9 at 0 in 12/34 first tries 91234, which is too long. Dropping as many characters
    // from after as were inserted gives 9234, hence 92/34.
    typed = before + std::u32string(insert) + after.substr(std::min(insert.size(), after.size()));
    filled = mask_.fill(utf8::encode(typed), prompt);
  }
  if (!filled) return false;
  // The caret goes after the last character put in, past the literals that follow it.
  const std::u32string out = utf8::decode(*filled);
  // Counts filled places up to the last character put in. Typing 5 at 1 in 1_/__ makes wanted 2:
  // the scan stops with the caret at 2, and the loop below carries it over the slash to 3.
  size_t wanted = before.size() + insert.size();
  int caret = 0;
  for (int i = 0; i < static_cast<int>(out.size()) && wanted > 0; ++i) {
    if (mask_.is_placeholder(i) && out[static_cast<size_t>(i)] != prompt) --wanted;
    caret = i + 1;
  }
  while (caret < static_cast<int>(out.size()) && !mask_.is_placeholder(caret)) ++caret;
  // Retyping the character already there leaves the text equal: the caret still moves on, but no
  // Change is raised.
  if (*filled != text_) {
    text_ = std::move(*filled);
    buffer_.assign(text_);
    buffer_.select(caret, 0);
    changed(Prop::Text);
    raise(Change);
  } else {
    buffer_.select(caret, 0);
  }
  changed(Prop::Selection);
  return true;
}

// Returns false when there is nothing to erase in that direction. Without a selection the search
// passes over literals and empty places: Backspace at 3 in 12/34 skips the slash and removes the 2
// at index 1, giving 13/4_.
bool MaskedEdit::erase_selection_or(bool forward) {
  int from = buffer_.sel_start;
  int to = from + buffer_.sel_length;
  if (from == to) {
    // The typed character before (Backspace) or after (Delete) the caret.
    const std::u32string t = utf8::decode(text_);
    const char32_t prompt = prompt_char();
    int at = -1;
    if (forward) {
      for (int i = from; i < static_cast<int>(t.size()) && at < 0; ++i) {
        if (mask_.is_placeholder(i) && t[static_cast<size_t>(i)] != prompt) at = i;
      }
    } else {
      for (int i = from - 1; i >= 0 && at < 0; --i) {
        if (mask_.is_placeholder(i) && t[static_cast<size_t>(i)] != prompt) at = i;
      }
    }
    if (at < 0) return false;
    from = at;
    to = at + 1;
  }
  return replace(from, to, {});
}

void MaskedEdit::user_type(std::string_view text) {
  require_usable("type into");
  if (!has_focus()) {
    // Carries the outcome out of the event: if the focus was not obtained, the text is neither
    // cleared nor typed.
    bool focused = false;
    run_event([&] { focused = take_user_focus(); });
    if (!focused) return;
    // Typing over the field from its first place.
    text_ = mask_.empty() ? std::string() : mask_.blank(prompt_char());
    // Copies the blank text into buffer_ before the typing starts; otherwise the characters would
    // go in at the old caret.
    caret_to_first_empty();
    changed(Prop::Text);
  }
  form().user_type(text);
}

void MaskedEdit::user_clear() {
  require_usable("clear");
  run_event([&] {
    if (!take_user_focus()) return;
    set(mask_.empty() ? std::string() : mask_.blank(prompt_char()));
  });
}

void MaskedEdit::user_paste(std::string_view text) {
  require_usable("paste into");
  if (locked_) throw UserActionError(Name() + " is locked");
  // Set inside the event and checked after it, so the error is thrown once the event has ended. A
  // focus that is not obtained leaves it true and raises no error.
  bool fits = true;
  run_event([&] {
    if (!has_focus() && !take_user_focus()) return;
    if (mask_.empty()) {
      if (buffer_.replace_selection(text, max_length_)) {
        text_ = buffer_.text;
        changed(Prop::Text);
        changed(Prop::Selection);
        raise(Change);
      } else {
        fits = false;
      }
      return;
    }
    // Literals and white space are dropped before filling, so 12/34 is pasted as 1234 into a mask
    // whose literal is the slash.
    std::u32string typed;
    for (const char32_t ch : utf8::decode(text)) {
      if (!mask_.is_literal_char(ch) && ch != U' ' && ch != U'\r' && ch != U'\n' && ch != U'\t') {
        typed.push_back(ch);
      }
    }
    const int from = buffer_.sel_start;
    fits = replace(from, from + buffer_.sel_length, typed);
  });
  if (!fits) throw UserActionError(Name() + ": the pasted text does not fit the mask");
}

void MaskedEdit::user_select(int start, int length) {
  require_usable("select in");
  run_event([&] {
    if (!has_focus() && !take_user_focus()) return;
    buffer_.select(start, length);
    changed(Prop::Selection);
  });
}

// Locked stops only Delete here; the caret keys still work, so the text of a locked field can be
// selected. Delete with Ctrl or Alt is passed to move_caret instead of erasing.
void MaskedEdit::key_down_default(int key_code, int shift) {
  if (key_code == vbKeyDelete && (shift & (vbCtrlMask | vbAltMask)) == 0) {
    if (locked_) return;
    if (mask_.empty()) {
      if (buffer_.delete_forward()) set_from_buffer_text();
      return;
    }
    (void)erase_selection_or(true);
    return;
  }
  if (buffer_.move_caret(key_code, shift)) changed(Prop::Selection);
}

void MaskedEdit::key_press_default(int key_ascii) {
  if (locked_) return;
  if (mask_.empty()) {
    bool edited = false;
    if (key_ascii == vbKeyBack) {
      edited = buffer_.backspace();
    } else if (key_ascii >= 32 && key_ascii != 127) {
      edited =
          buffer_.replace_selection(utf8::encode(static_cast<char32_t>(key_ascii)), max_length_);
    }
    if (edited) set_from_buffer_text();
    return;
  }
  if (key_ascii == vbKeyBack) {
    (void)erase_selection_or(false);
    return;
  }
  // Backspace was handled above; the other control codes must not reach the mask as typed
  // characters.
  if (key_ascii < 32 || key_ascii == 127) return;
  // A character that fits no place is refused, as the desktop beeps.
  const std::u32string typed(1, static_cast<char32_t>(key_ascii));
  (void)replace(buffer_.sel_start, buffer_.sel_start + buffer_.sel_length, typed);
}

// Leaves the caret where the buffer edit put it, whereas set would move it to the end after each
// key.
void MaskedEdit::set_from_buffer_text() {
  text_ = buffer_.text;
  changed(Prop::Text);
  changed(Prop::Selection);
  raise(Change);
}

}  // namespace ui
