// ListBox: a list of entries with ItemData, single or multiple selection, optionally with a
// check box per entry (Style vbListBoxCheckbox: Selected is then the entry's check). Setting
// ListIndex fires Click; checking an entry fires ItemCheck.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/list_entries.h"

namespace ui {

constexpr int vbListBoxStandard = 0;
constexpr int vbListBoxCheckbox = 1;
constexpr int vbMultiSelectNone = 0;
constexpr int vbMultiSelectSimple = 1;
constexpr int vbMultiSelectExtended = 2;

class ListBox : public Control {
 public:
  ListBox(Form* form, std::string name);

  int Style() const { return style_; }
  void SetStyle(int style);
  int MultiSelect() const { return multi_select_; }
  void SetMultiSelect(int mode);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);

  void AddItem(std::string text, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return entries_.count(); }
  const std::string& List(int index) const;
  void SetList(int index, std::string text);
  long ItemData(int index) const;
  void SetItemData(int index, long data);
  int NewIndex() const { return new_index_; }
  int ListIndex() const { return list_index_; }
  void SetListIndex(int index);
  // The text of the entry at ListIndex ("" when none).
  std::string Text() const;
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;

  std::function<void(int Item)> ItemCheck;

  // The user clicks an entry: focus, then the selection (Click). With multiple selection the
  // click toggles that entry.
  void user_select(int index);
  // The user ticks or unticks an entry's check box (check-box lists): ItemCheck, Click.
  void user_check(int index, bool checked);

 private:
  int style_ = vbListBoxStandard;
  int multi_select_ = vbMultiSelectNone;
  bool sorted_ = false;
  ListEntries entries_;
  int list_index_ = -1;
  int new_index_ = -1;
};

}  // namespace ui
