#include "platform/ui/list_entries.h"

#include <algorithm>

#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace ui {
namespace {

// Sorted boxes order their entries as the Portuguese collation does, ignoring letter case.
bool text_before(const std::string& a, const std::string& b) {
  return vb::StrComp(a, b, vb::vbTextCompare) < 0;
}

}  // namespace

int ListEntries::add(std::string text, int index, bool sorted) {
  if (index > count() || index < -1) {
    throw vb::RuntimeError(vb::kInvalidProcedureCall, "Invalid procedure call or argument");
  }
  if (index < 0 && sorted) {
    auto it = std::upper_bound(
        entries_.begin(), entries_.end(), text,
        [](const std::string& t, const ListEntry& e) { return text_before(t, e.text); });
    index = static_cast<int>(it - entries_.begin());
  } else if (index < 0) {
    index = count();
  }
  entries_.insert(entries_.begin() + index, ListEntry{std::move(text), 0, false});
  return index;
}

void ListEntries::remove(int index) {
  if (index < 0 || index >= count()) {
    throw vb::RuntimeError(vb::kInvalidProcedureCall, "Invalid procedure call or argument");
  }
  entries_.erase(entries_.begin() + index);
}

const ListEntry& ListEntries::at(int index) const {
  if (index < 0 || index >= count()) throw vb::RuntimeError(381, "Invalid property array index");
  return entries_[index];
}

ListEntry& ListEntries::at(int index) {
  return const_cast<ListEntry&>(static_cast<const ListEntries&>(*this).at(index));
}

void ListEntries::sort() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const ListEntry& a, const ListEntry& b) {
    return text_before(a.text, b.text);
  });
}

int ListEntries::find(std::string_view text) const {
  for (int i = 0; i < count(); ++i) {
    if (vb::StrComp(entries_[i].text, text, vb::vbTextCompare) == 0) return i;
  }
  return -1;
}

}  // namespace ui
