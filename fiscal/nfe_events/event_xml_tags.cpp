#include "fiscal/nfe_events/event_xml_tags.h"

#include <algorithm>
#include <cctype>

namespace fiscal::nfe_events {

std::size_t find_case_blind(std::string_view text, std::string_view what, std::size_t from) {
  if (what.empty() || from > text.size()) return std::string_view::npos;
  const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                              what.begin(), what.end(), [](char a, char b) {
                                return std::tolower(static_cast<unsigned char>(a)) ==
                                       std::tolower(static_cast<unsigned char>(b));
                              });
  return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

std::optional<std::string> between(std::string_view text, std::string_view open,
                                   std::string_view close) {
  const std::size_t start = find_case_blind(text, open);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = find_case_blind(text, close);
  const std::size_t value_start = start + open.size();
  if (end == std::string_view::npos || end < value_start) return std::nullopt;
  return std::string(text.substr(value_start, end - value_start));
}

std::optional<std::string> tag_value(std::string_view text, std::string_view tag) {
  const std::string open = "<" + std::string(tag) + ">";
  const std::string close = "</" + std::string(tag) + ">";
  return between(text, open, close);
}

}  // namespace fiscal::nfe_events
