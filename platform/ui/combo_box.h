// ComboBox: a drop-down list (Style vbComboDropdownList: only its entries) or an editable combo
// (its Text may be typed). Setting ListIndex, from code or by the user, fires Click; typing into
// an editable combo fires Change. ListIndex -1 means no entry; NewIndex is the position of the
// entry added last.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/edit_buffer.h"
#include "platform/ui/list_entries.h"

namespace ui {

constexpr int vbComboDropdown = 0;
constexpr int vbComboSimple = 1;
constexpr int vbComboDropdownList = 2;

class ComboBox : public Control {
 public:
  ComboBox(Form* form, std::string name, int style = vbComboDropdownList);

  int Style() const { return style_; }
  void SetStyle(int style);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);

  void AddItem(std::string text, int index = -1);
  void RemoveItem(int index);
  void Clear();  // no entries, ListIndex -1, Text ""
  int ListCount() const { return entries_.count(); }
  const std::string& List(int index) const;
  void SetList(int index, std::string text);
  long ItemData(int index) const;
  void SetItemData(int index, long data);
  // A text key kept with the entry, never shown; see platform/ui/keyed_entries.h.
  const std::string& ItemKey(int index) const;
  void SetItemKey(int index, std::string key);
  int NewIndex() const { return new_index_; }

  int ListIndex() const { return list_index_; }
  void SetListIndex(int index);  // -1 .. ListCount-1, else run-time error 380
  // The entry's text; an editable combo holds what was typed. Setting it on a drop-down list
  // selects the entry of that text (ignoring case) or raises run-time error 383.
  const std::string& Text() const { return buffer_.text; }
  void SetText(std::string text);

  std::function<void()> Change;
  std::function<void()> DropDown;

  // The user opens the list and picks an entry: focus, DropDown, then ListIndex (Click).
  void user_select(int index);
  void user_select(std::string_view text);  // the entry of that text (UserActionError if none)
  // Typing into an editable combo (drop-down lists ignore typed characters).
  void user_type(std::string_view text);

  void key_down_default(int key_code, int shift) override;
  void key_press_default(int key_ascii) override;

 private:
  void select(int index, bool fire);

  int style_;
  bool sorted_ = false;
  int max_length_ = 0;
  bool locked_ = false;
  ListEntries entries_;
  int list_index_ = -1;
  int new_index_ = -1;
  EditBuffer buffer_;
};

}  // namespace ui
