// Access keys: the letter after "&" in a caption ("&Salvar" is reached with Alt+S; "&&" is a
// plain "&"). Within one window or one menu no two captions share a key, so that the key always
// reaches the one command the user reads it on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The access key of a caption, upper-cased ('S' for "&Salvar"); 0 when it has none.
char32_t access_key(std::string_view caption);

// The captions with keys unique among them, in the same order. A caption keeps its own key
// unless an earlier caption holds it; the others get the first free letter (or digit) of their
// words' initials, then of their other letters; a caption with no free letter is left without a
// key. Earlier captions win, so callers put the most used commands first.
std::vector<std::string> unique_access_keys(const std::vector<std::string>& captions);

}  // namespace ui
