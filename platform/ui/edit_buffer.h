// EditBuffer: the text, caret and selection of an edit field, and the edits typing makes, in
// characters of UTF-8 text. Shared by the controls that hold an editable text.
#pragma once

#include <string>
#include <string_view>

namespace ui {

struct EditBuffer {
  std::string text;
  int sel_start = 0;  // characters
  int sel_length = 0;

  int length() const;  // characters
  // Replaces the text: caret at the start, no selection.
  void assign(std::string value);
  void select(int start, int length);  // clamped
  void select_all();
  void caret_to_end();
  std::string selected() const;
  // Replaces the selection by `insert`, caret after it. With max_length > 0, refuses (false)
  // an insertion that would make the text longer than max_length characters.
  bool replace_selection(std::string_view insert, int max_length = 0);
  bool backspace();       // deletes the selection or the character before the caret
  bool delete_forward();  // deletes the selection or the character after the caret
  // Caret keys (Left, Right, Home, End); false for other keys.
  bool move_caret(int key_code);
};

}  // namespace ui
