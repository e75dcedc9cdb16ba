// The entry form's and its dialogs' refusals: an exclamation box under the system's title.
#pragma once

#include <string>

#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"

namespace sales::entry_messages {

inline constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";

inline void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, kTitle);
}

}  // namespace sales::entry_messages
