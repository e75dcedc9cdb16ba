/*
 * Caret, selection and undo arithmetic for one editable text, counted in characters while the
 * string itself holds UTF-8 bytes. Edits end in replace_selection: backspace and delete_forward
 * select the neighbouring character and replace it by nothing. Caret moves end in select or
 * select_to, which clamp, so move_caret may pass positions one step outside the text. Undo is a
 * single saved copy of the whole text.
 */
#include "platform/ui/edit_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/ui/constants.h"
#include "platform/ui/utf8.h"

namespace ui {

int EditBuffer::length() const { return utf8::length(text); }

void EditBuffer::assign(std::string value) {
  text = std::move(value);
  sel_start = 0;
  sel_length = 0;
  caret_at_start = false;
  can_undo_ = false;
  typing_end_ = -1;
}

void EditBuffer::select(int start, int count) {
  const int n = length();
  sel_start = std::clamp(start, 0, n);
  // The count is clamped to what is left after the clamped start: in a text of 5 characters,
  // select(3, 9) gives start 3 and length 2.
  sel_length = std::clamp(count, 0, n - sel_start);
  caret_at_start = false;
}

void EditBuffer::select_to(int anchor, int to) {
  const int n = length();
  anchor = std::clamp(anchor, 0, n);
  to = std::clamp(to, 0, n);
  sel_start = std::min(anchor, to);
  sel_length = std::abs(to - anchor);
  caret_at_start = to < anchor;
}

void EditBuffer::select_all() { select(0, length()); }

void EditBuffer::caret_to_end() { select(length(), 0); }

std::string EditBuffer::selected() const { return utf8::substr(text, sel_start, sel_length); }

bool EditBuffer::replace_selection(std::string_view insert, int max_length) {
  const int added = utf8::length(insert);
  // The selected characters make room for the new ones: with a limit of 5, a full text with 2
  // selected still takes 2. A refusal comes before any state changes.
  if (max_length > 0 && length() - sel_length + added > max_length) return false;
  // A run of characters typed one after another is taken back as one edit.
  const bool continues_typing = added > 0 && sel_length == 0 && sel_start == typing_end_;
  // Typing "abc" into an empty text saves the copy once, at "a"; typing_end_ then follows the
  // caret through 1, 2 and 3, so one undo brings back the empty text. A deletion sets it to -1 and
  // ends the run.
  if (!continues_typing) {
    undo_text_ = text;
    undo_caret_ = sel_start;
    can_undo_ = true;
  }
  const size_t from = utf8::offset(text, sel_start);
  const size_t to = utf8::offset(text, sel_start + sel_length);
  text.replace(from, to - from, insert);
  sel_start += added;
  sel_length = 0;
  caret_at_start = false;
  typing_end_ = added > 0 ? sel_start : -1;
  return true;
}

bool EditBuffer::backspace() {
  if (sel_length == 0) {
    if (sel_start == 0) return false;
    select(sel_start - 1, 1);
  }
  return replace_selection({});
}

bool EditBuffer::delete_forward() {
  if (sel_length == 0) {
    if (sel_start >= length()) return false;
    select(sel_start, 1);
  }
  return replace_selection({});
}

bool EditBuffer::undo() {
  if (!can_undo_ || undo_text_ == text) return false;
  // Swapping keeps the undone text as the next undo copy, which makes a second undo a redo. The
  // caret is restored after the swap because select clamps against the text now in place.
  std::swap(undo_text_, text);
  const int caret_before = sel_start;
  select(undo_caret_, 0);
  undo_caret_ = caret_before;
  typing_end_ = -1;
  return true;
}

bool EditBuffer::is_undo_key(int key_code, int shift) {
  return key_code == 'Z' && (shift & vbCtrlMask) != 0 && (shift & vbShiftMask) == 0;
}

bool EditBuffer::move_caret(int key_code, int shift) {
  if ((shift & vbCtrlMask) != 0 && key_code == 'A') {
    select_all();
    return true;
  }
  if ((shift & vbShiftMask) != 0) {
    // The anchor is the end of the selection opposite the caret. After extending left from 5 to 2,
    // start is 2 and length 3, so the anchor is found again at 5.
    const int anchor = caret_at_start ? sel_start + sel_length : sel_start;
    const int at = caret();
    switch (key_code) {
      case vbKeyLeft:
        select_to(anchor, at - 1);
        return true;
      case vbKeyRight:
        select_to(anchor, at + 1);
        return true;
      case vbKeyHome:
        select_to(anchor, 0);
        return true;
      case vbKeyEnd:
        select_to(anchor, length());
        return true;
      default:
        return false;
    }
  }
  switch (key_code) {
    case vbKeyLeft:
      // With a selection, Left and Right only collapse it to its near edge: characters 2 to 5
      // selected give a caret at 2 or at 5.
      select(sel_length > 0 ? sel_start : sel_start - 1, 0);
      return true;
    case vbKeyRight:
      select(sel_length > 0 ? sel_start + sel_length : sel_start + 1, 0);
      return true;
    case vbKeyHome:
      select(0, 0);
      return true;
    case vbKeyEnd:
      caret_to_end();
      return true;
    default:
      return false;
  }
}

}  // namespace ui
