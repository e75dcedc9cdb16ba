// Pieces the goal analyses' statements share: the bounds of a period's days and captions
// taken from settings written as column aliases.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace sales::goals {

// "yyyy-MM-dd 00:00:00" of the first day and "yyyy-MM-dd 23:59:59" of the last.
std::string day_start(const vb::DateTime& d);
std::string day_end(const vb::DateTime& d);

// A caption as a quoted column alias, letter case and blanks kept, its quotes doubled. An
// empty caption, which no column can take, raises std::invalid_argument.
std::string caption_alias(const std::string& caption);

}  // namespace sales::goals
