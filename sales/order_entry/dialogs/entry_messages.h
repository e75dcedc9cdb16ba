// The entry form's and its dialogs' refusals: an exclamation box under the system's title.
#pragma once

#include <string>

#include "platform/vb/interaction.h"

namespace sales::entry_messages {

inline constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";

inline void warn(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, kTitle);
}

}  // namespace sales::entry_messages
