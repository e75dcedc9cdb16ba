// ListEntries: the entries of a combo or list box, each a text with its ItemData, kept in the
// order shown (sorted by text when the box is Sorted). Indexes count from 0.
#pragma once

#include <string>
#include <vector>

namespace ui {

struct ListEntry {
  std::string text;
  long item_data = 0;
  bool selected = false;  // list boxes: selected or, with check boxes, checked
  std::string key;        // kept with the entry and never shown (platform/ui/keyed_entries.h)
};

class ListEntries {
 public:
  int count() const { return static_cast<int>(entries_.size()); }
  // Inserts at `index` (-1: at the end, or in text order when sorted); returns the position.
  // Raises run-time error 5 for an index beyond the end.
  int add(std::string text, int index, bool sorted);
  void remove(int index);  // run-time error 5 when out of range
  void clear() { entries_.clear(); }
  // Run-time error 381 ("Invalid property array index") when out of range.
  const ListEntry& at(int index) const;
  ListEntry& at(int index);
  void sort();
  // The first entry whose text equals `text` ignoring letter case, or -1.
  int find(std::string_view text) const;

 private:
  std::vector<ListEntry> entries_;
};

}  // namespace ui
