// The title of the system's message boxes and task dialogs, and the footer of its task dialogs.
#pragma once

#include "core/session/app_title.h"

namespace Voq_Proc {

// The title of every message box and task dialog of the system.
inline constexpr const char* kMessageTitle = core::kAppTitle;
// The footer line every task dialog of the system shows.
inline constexpr const char* kTaskDialogFooter =
    "Voq Zuzadevu - VoqMarn® 5.0 - Todos os direitos reservados.";

}  // namespace Voq_Proc
