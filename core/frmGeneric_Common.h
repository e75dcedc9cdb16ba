// What the generic dialogs share: the title of the system's message boxes and the grid cell a
// control takes in the simple layouts of these dialogs.
#pragma once

#include "platform/ui/control.h"

namespace generic_dialogs {

inline constexpr const char* kMessageTitle = "Voq Zuzadevu - VoqMarn® 5.0";

inline ui::LayoutHint cell(int row, int column = 0, int column_span = 1) {
  ui::LayoutHint hint;
  hint.row = row;
  hint.column = column;
  hint.column_span = column_span;
  return hint;
}

}  // namespace generic_dialogs
