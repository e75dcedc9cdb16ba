/*
 * Reads and writes the hidden keys through the combo's own entries, so no second list has to be
 * kept in step. Refilling records the choices, runs the caller's fill and then searches the new
 * entries.
 */
#include "platform/ui/keyed_entries.h"

#include <utility>
#include <vector>

namespace ui {

int add_keyed(ComboBox& combo, std::string text, std::string key) {
  combo.AddItem(std::move(text));
  // In a sorted combo the entry may land anywhere, so the key goes to the position the combo
  // reports.
  const int index = combo.NewIndex();
  combo.SetItemKey(index, std::move(key));
  return index;
}

const std::string& key_of(const ComboBox& combo, int index) { return combo.ItemKey(index); }

std::string selected_key(const ComboBox& combo) {
  const int index = combo.ListIndex();
  return index < 0 ? std::string() : combo.ItemKey(index);
}

int find_key(const ComboBox& combo, std::string_view key) {
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (combo.ItemKey(i) == key) return i;
  }
  return -1;
}

void refill_keeping_choice(std::initializer_list<ComboBox*> combos,
                           const std::function<void()>& fill) {
  struct Choice {
    ComboBox* combo;
    int index;
    std::string key, text;
  };
  // Keys and texts are copied because fill clears the entries they come from.
  std::vector<Choice> before;
  for (ComboBox* combo : combos) {
    const int chosen = combo->ListIndex();
    before.push_back({combo, chosen, chosen < 0 ? std::string() : combo->ItemKey(chosen),
                      chosen < 0 ? std::string() : combo->List(chosen)});
  }
  fill();
  for (const Choice& c : before) {
    if (c.index < 0) continue;
    ComboBox& combo = *c.combo;
    for (int i = 0; i < combo.ListCount(); ++i) {
      // A keyless choice matches only a keyless entry with the same text; otherwise the key
      // decides, even if the text has changed.
      const bool same = c.key.empty() ? combo.ItemKey(i).empty() && combo.List(i) == c.text
                                      : combo.ItemKey(i) == c.key;
      if (!same) continue;
      // An entry fill has already chosen is not selected again.
      if (i != combo.ListIndex()) combo.SetListIndex(i);
      break;
    }
  }
}

}  // namespace ui
