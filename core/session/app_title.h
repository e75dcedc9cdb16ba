// The program's title: the caption of its message boxes, task dialogs and splash.
#pragma once

namespace core {

inline constexpr const char* kAppTitle = "Voq Zuzadevu - VoqMarn® 5.0";

}  // namespace core
