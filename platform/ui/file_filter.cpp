/*
 * Reads a file dialog's filter string and gives a typed file name an extension that suits the
 * chosen entry. The filter alternates descriptions and patterns between '|' marks;
 * filter_extensions reduces each pair to its plain extensions, where an empty list means no demand
 * on the name. name_for_filter picks one list by its number, counted from 1.
 */
#include "platform/ui/file_filter.h"

#include <algorithm>

#include "platform/vb/strings.h"

namespace ui {

namespace {

// Empty pieces are kept, so n separators give n + 1 pieces; the pairing of descriptions with
// patterns depends on this.
std::vector<std::string> split(const std::string& text, char at) {
  std::vector<std::string> out;
  size_t from = 0;
  while (true) {
    const size_t to = text.find(at, from);
    out.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) return out;
    from = to + 1;
  }
}

// The extension of a file's name, with its dot and in lower case; empty when it has none.
std::string extension(const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  const size_t dot = name.rfind('.');
  // A dot before the last slash belongs to a folder: "a.b/c" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  if (dot + 1 == name.size()) return {};
  return vb::LCase(name.substr(dot));
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::vector<std::vector<std::string>> filter_extensions(const std::string& filter) {
  std::vector<std::vector<std::string>> out;
  const std::vector<std::string> parts = split(filter, '|');
  // A last description without a pattern is left out.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::vector<std::string> exts;
    bool any = false;
    for (std::string pattern : split(parts[i + 1], ';')) {
      pattern = vb::Trim(pattern);
      if (pattern == "*.*" || pattern == "*") any = true;
      // "*.TXT" yields ".txt", while a pattern with a further wildcard, such as "*.do?", yields
      // nothing because no single extension could be appended for it.
      if (pattern.size() > 2 && pattern.rfind("*.", 0) == 0 &&
          pattern.find_first_of("*?", 2) == std::string::npos) {
        exts.push_back(vb::LCase(pattern.substr(1)));
      }
    }
    // An entry is added even when it has no extensions, so that positions stay in step with the
    // chosen number. One catch-all pattern clears the whole entry's list.
    out.push_back(any ? std::vector<std::string>{} : exts);
  }
  return out;
}

std::string name_for_filter(const std::string& filter, int chosen, const std::string& typed) {
  const std::vector<std::vector<std::string>> entries = filter_extensions(filter);
  if (typed.empty() || chosen < 1 || chosen > static_cast<int>(entries.size())) return typed;
  const std::vector<std::string>& wanted = entries[chosen - 1];
  if (wanted.empty()) return typed;
  const std::string ext = extension(typed);
  if (!ext.empty() && contains(wanted, ext)) return typed;
  // An ending is replaced only if some entry of the filter lists it. With "*.csv" chosen and
  // "*.txt" in another entry, "a.txt" becomes "a.csv", but "v1.2" becomes "v1.2.csv", as ".2" is
  // taken for part of the name.
  const bool listed = !ext.empty() && std::any_of(entries.begin(), entries.end(),
                                                  [&](const auto& e) { return contains(e, ext); });
  const std::string stem = listed ? typed.substr(0, typed.size() - ext.size()) : typed;
  return stem + wanted.front();
}

}  // namespace ui
