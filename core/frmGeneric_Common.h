// What the generic dialogs share: the title of the system's message boxes, the grid cell a
// control takes in the simple layouts of these dialogs, the layout of a prompt dialog and the
// rule of its close box.
#pragma once

#include "core/app_title.h"
#include "platform/ui/command_button.h"
#include "platform/ui/constants.h"
#include "platform/ui/control.h"
#include "platform/ui/panel.h"

namespace generic_dialogs {

inline constexpr const char* kMessageTitle = core::kAppTitle;

using ui::cell;

// The prompt on the first row, the input on the second (laid out by the dialog) and the two
// buttons under them; Enter confirms unless the input needs it, Escape closes.
struct PromptButtons {
  bool enter_confirms = true;
};
inline void lay_out_prompt(ui::Panel& message, ui::CommandButton& ok, ui::CommandButton& close,
                           PromptButtons options = {}) {
  message.SetAlignment(ui::vbLeftJustify);
  message.set_layout(cell(0, 0, 2));
  ok.set_layout(cell(2, 0));
  close.set_layout(cell(2, 1));
  if (options.enter_confirms) ok.SetDefault(true);
  close.SetCancel(true);
}

// The close box is the close button: the dialog is not unloaded (the caller still reads it).
// True when the closing came from the close box and was cancelled here.
inline bool close_box_is_close_button(int& Cancel, int UnloadMode) {
  if (UnloadMode != ui::vbFormControlMenu) return false;
  Cancel = 1;
  return true;
}

}  // namespace generic_dialogs
