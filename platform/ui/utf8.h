// UTF-8 helpers of the model: character counts and offsets, decoding and encoding. A byte that
// does not start a valid sequence counts as one character (U+FFFD when decoded).
#pragma once

#include <string>
#include <string_view>

namespace ui::utf8 {

std::u32string decode(std::string_view text);
std::string encode(char32_t ch);
std::string encode(std::u32string_view text);
int length(std::string_view text);
// The byte offset of character `index` (clamped to the end).
size_t offset(std::string_view text, int index);
// Characters [start, start+count) of `text`.
std::string substr(std::string_view text, int start, int count);
// ASCII letters lowered; other characters unchanged (enough for names and keys).
std::string ascii_lower(std::string_view text);
bool iequals(std::string_view a, std::string_view b);

}  // namespace ui::utf8
