// The file types of a dialog's filter ("PDF (*.pdf)|*.pdf|Excel (*.xlsx)|*.xlsx") and the name a
// save takes under the type the user chose: the chosen type decides the extension, so a name
// typed bare or with another listed type's extension ends in the chosen one.
#pragma once

#include <string>
#include <vector>

namespace ui {

// The extensions (".xlsx", lower case) of each entry of a filter, in order; an entry of "*.*"
// or "*" has none.
std::vector<std::vector<std::string>> filter_extensions(const std::string& filter);

// The name saved when `typed` was given under entry `chosen` (1-based) of `filter`: kept when
// its extension is one of the entry's (or the entry takes any file); a listed other type's
// extension is replaced by the entry's first; any other name gets the entry's first appended.
std::string name_for_filter(const std::string& filter, int chosen, const std::string& typed);

}  // namespace ui
