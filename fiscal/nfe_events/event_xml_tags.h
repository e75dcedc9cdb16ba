// Values of the transmitter's event returns, read by tag: the text strictly between the first
// opening tag and the first closing tag, both searched from the start without regard to letter
// case, taken as it stands (no trimming, no entity decoding).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fiscal::nfe_events {

// The value of <tag>...</tag>; nullopt when the opening tag is missing or the closing tag does
// not start after it.
std::optional<std::string> tag_value(std::string_view text, std::string_view tag);

// The text between the first `open` and the first `close` after it (case-blind); nullopt when
// either is missing.
std::optional<std::string> between(std::string_view text, std::string_view open,
                                   std::string_view close);

// The position of the first case-blind occurrence of `what`, or npos.
std::size_t find_case_blind(std::string_view text, std::string_view what, std::size_t from = 0);

}  // namespace fiscal::nfe_events
