/*
 * Keeps two kinds of choice side by side: list_index_, the entry pointed at, and a selected flag
 * in each entry, which also serves as the check mark in the checkbox style. SetListIndex and
 * SetSelected change them and raise events; the user_ methods check the request, take the focus
 * and then go through the same code. Adding and removing entries shift list_index_ so that it
 * stays on its entry.
 */
#include "platform/ui/list_box.h"

#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"

namespace ui {

ListBox::ListBox(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::ListBox) {}

void ListBox::SetStyle(int style) {
  style_ = style;
  changed(Prop::Style);
}

void ListBox::SetMultiSelect(int mode) {
  multi_select_ = mode;
  changed(Prop::Style);
}

void ListBox::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (sorted_) entries_.sort();
  changed(Prop::Items);
}

void ListBox::AddItem(std::string text, int index) {
  new_index_ = entries_.add(std::move(text), index, sorted_);
  // With entry 2 current, an insertion at 1 pushes it to 3, and the index follows without a Click.
  if (list_index_ >= new_index_ && list_index_ >= 0) ++list_index_;
  changed(Prop::Items);
}

void ListBox::RemoveItem(int index) {
  entries_.remove(index);
  // With entry 3 current, removing 1 leaves the index at 2, while removing 3 leaves nothing
  // current.
  if (list_index_ == index) {
    list_index_ = -1;
  } else if (list_index_ > index) {
    --list_index_;
  }
  changed(Prop::Items);
}

void ListBox::Clear() {
  entries_.clear();
  list_index_ = -1;
  new_index_ = -1;
  changed(Prop::Items);
}

const std::string& ListBox::List(int index) const { return entries_.at(index).text; }

void ListBox::SetList(int index, std::string text) {
  entries_.at(index).text = std::move(text);
  changed(Prop::Items);
}

long ListBox::ItemData(int index) const { return entries_.at(index).item_data; }

void ListBox::SetItemData(int index, long data) { entries_.at(index).item_data = data; }

void ListBox::SetListIndex(int index) {
  if (index < -1 || index >= entries_.count()) {
    throw vb::RuntimeError(380, "Invalid property value");
  }
  // Setting the current index again raises no Click, which is why the user_ methods raise it
  // themselves in that case.
  if (index == list_index_) return;
  list_index_ = index;
  // A single-selection list selects the entry it points at.
  if (multi_select_ == vbMultiSelectNone && style_ != vbListBoxCheckbox) {
    // An index of -1 matches no entry, so it clears the flags altogether.
    for (int i = 0; i < entries_.count(); ++i) entries_.at(i).selected = (i == index);
  }
  changed(Prop::Selection);
  raise(Click);
}

std::string ListBox::Text() const {
  return list_index_ >= 0 ? entries_.at(list_index_).text : std::string();
}

bool ListBox::Selected(int index) const { return entries_.at(index).selected; }

void ListBox::SetSelected(int index, bool selected) {
  ListEntry& entry = entries_.at(index);
  if (entry.selected == selected) return;
  // Single selection drops the other flags first; check boxes are independent of each other even
  // in that mode.
  if (selected && multi_select_ == vbMultiSelectNone && style_ != vbListBoxCheckbox) {
    for (int i = 0; i < entries_.count(); ++i) entries_.at(i).selected = false;
  }
  entry.selected = selected;
  changed(Prop::Selection);
  if (style_ == vbListBoxCheckbox) raise(ItemCheck, index);
}

int ListBox::SelCount() const {
  int n = 0;
  for (int i = 0; i < entries_.count(); ++i) n += entries_.at(i).selected ? 1 : 0;
  return n;
}

void ListBox::user_select(int index) {
  require_usable("choose in");
  if (index < 0 || index >= entries_.count()) {
    throw UserActionError(Name() + " has no entry " + std::to_string(index));
  }
  run_event([&] {
    // If the focus cannot be taken, nothing is selected and no Click follows.
    if (!take_user_focus()) return;
    // In a multi-selection list a click toggles the entry, so choosing it twice deselects it. The
    // checkbox style only moves the current entry here; user_check sets the marks.
    if (multi_select_ != vbMultiSelectNone && style_ != vbListBoxCheckbox) {
      entries_.at(index).selected = !entries_.at(index).selected;
      changed(Prop::Selection);
    }
    if (index == list_index_) {
      raise(Click);
    } else {
      SetListIndex(index);
    }
  });
}

void ListBox::user_check(int index, bool checked) {
  require_usable("check in");
  if (style_ != vbListBoxCheckbox) throw UserActionError(Name() + " has no check boxes");
  if (index < 0 || index >= entries_.count()) {
    throw UserActionError(Name() + " has no entry " + std::to_string(index));
  }
  run_event([&] {
    if (!take_user_focus()) return;
    // ItemCheck comes before Click. A box already in the wanted state raises no ItemCheck, but the
    // Click below still follows.
    SetSelected(index, checked);
    if (index != list_index_) {
      SetListIndex(index);
    } else {
      raise(Click);
    }
  });
}

}  // namespace ui
