#include "platform/ui/edit_buffer.h"

#include <algorithm>

#include "platform/ui/constants.h"
#include "platform/ui/utf8.h"

namespace ui {

int EditBuffer::length() const { return utf8::length(text); }

void EditBuffer::assign(std::string value) {
  text = std::move(value);
  sel_start = 0;
  sel_length = 0;
}

void EditBuffer::select(int start, int count) {
  const int n = length();
  sel_start = std::clamp(start, 0, n);
  sel_length = std::clamp(count, 0, n - sel_start);
}

void EditBuffer::select_all() { select(0, length()); }

void EditBuffer::caret_to_end() { select(length(), 0); }

std::string EditBuffer::selected() const { return utf8::substr(text, sel_start, sel_length); }

bool EditBuffer::replace_selection(std::string_view insert, int max_length) {
  const int added = utf8::length(insert);
  if (max_length > 0 && length() - sel_length + added > max_length) return false;
  const size_t from = utf8::offset(text, sel_start);
  const size_t to = utf8::offset(text, sel_start + sel_length);
  text.replace(from, to - from, insert);
  sel_start += added;
  sel_length = 0;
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

bool EditBuffer::move_caret(int key_code) {
  switch (key_code) {
    case vbKeyLeft:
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
