// Combo entries that carry a hidden key: the user sees the text, the form reads back the key
// (a code, a primary key) kept apart with the entry, as ItemData keeps a number. Keys never go
// into the shown text, padded out of sight or otherwise.
//
//   for (...) ui::add_keyed(cboFilial, "1 - MATRIZ [12.345.678/0001-95]", "001");
//   const std::string code = ui::selected_key(cboFilial);   // "" when nothing is selected
//   cboFilial.SetListIndex(ui::find_key(cboFilial, "001"));  // -1 when no entry has the key
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ui/combo_box.h"

namespace ui {

// Adds an entry (at the end, or in text order when the combo is sorted) with its key; returns
// its position (NewIndex).
int add_keyed(ComboBox& combo, std::string text, std::string key);
// The key of the entry at `index`; "" for an entry added without one.
const std::string& key_of(const ComboBox& combo, int index);
// The key of the selected entry; "" when none is selected.
std::string selected_key(const ComboBox& combo);
// The first entry with that key, or -1.
int find_key(const ComboBox& combo, std::string_view key);
// Fills the combos again through `fill` (which clears them and adds their entries) and chooses
// again in each the entry chosen before, found by its key, or by its text for an entry without
// one; where that entry is gone, what `fill` chose stays.
void refill_keeping_choice(std::initializer_list<ComboBox*> combos,
                           const std::function<void()>& fill);
inline void refill_keeping_choice(ComboBox& combo, const std::function<void()>& fill) {
  refill_keeping_choice({&combo}, fill);
}

}  // namespace ui
