// EditBuffer: the text, caret and selection of an edit field, and the edits typing makes, in
// characters of UTF-8 text, with the editing keys of a desktop field (Shift with the caret keys
// extends the selection, Ctrl+A selects all, Ctrl+Z takes back the last edit and a second one
// puts it back). Shared by the controls that hold an editable text.
#pragma once

#include <string>
#include <string_view>

namespace ui {

struct EditBuffer {
  std::string text;
  int sel_start = 0;  // characters
  int sel_length = 0;
  // The caret is at the start of the selection (it was extended to the left).
  bool caret_at_start = false;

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
  // Caret keys (Left, Right, Home, End; with Shift they extend the selection) and Ctrl+A;
  // false for other keys.
  bool move_caret(int key_code, int shift = 0);
  // Ctrl+Z: the text before the last edit comes back; true when the text changed.
  bool undo();
  static bool is_undo_key(int key_code, int shift);

 private:
  int caret() const { return caret_at_start ? sel_start : sel_start + sel_length; }
  void select_to(int anchor, int caret);
  std::string undo_text_;
  int undo_caret_ = 0;
  bool can_undo_ = false;
  int typing_end_ = -1;  // where the run of typed characters ends; they undo together
};

}  // namespace ui
