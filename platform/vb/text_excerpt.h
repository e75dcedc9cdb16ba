// A piece of outside input quoted in a message: at most its first characters, so that a long
// or hostile text cannot fill a message box or a log line.
#pragma once

#include <string>
#include <string_view>

#include "platform/vb/strings.h"

namespace vb {

inline constexpr long kExcerptLength = 80;

// The text itself when it has at most `length` characters, else its first `length` and "…".
inline std::string excerpt(std::string_view text, long length = kExcerptLength) {
  if (Len(text) <= length) return std::string(text);
  return Left(text, length) + "…";
}

}  // namespace vb
