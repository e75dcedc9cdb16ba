#include "platform/ui/keyed_entries.h"

#include <utility>

namespace ui {

int add_keyed(ComboBox& combo, std::string text, std::string key) {
  combo.AddItem(std::move(text));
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

}  // namespace ui
