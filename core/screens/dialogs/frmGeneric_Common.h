// What the generic dialogs share: the title of the system's message boxes, the layout of a
// prompt dialog and the rule of its close box.
#pragma once

#include "core/session/app_title.h"
#include "platform/ui/command_button.h"
#include "platform/ui/constants.h"
#include "platform/ui/control.h"
#include "platform/ui/panel.h"
#include "platform/ui/placement.h"

namespace generic_dialogs {

inline constexpr const char* kMessageTitle = core::kAppTitle;

// The prompt across the first row, the inputs side by side on the second and the two buttons
// under them at the right; Enter confirms unless the input needs it, Escape closes.
struct PromptButtons {
  bool enter_confirms = true;
};
inline void lay_out_prompt(ui::Panel& message,
                           std::initializer_list<std::reference_wrapper<ui::Control>> inputs,
                           ui::CommandButton& ok, ui::CommandButton& close,
                           PromptButtons options = {}) {
  message.SetAlignment(ui::vbLeftJustify);
  ui::Placement rows(message.form());
  rows.wide(message);
  ui::PlacementRow row = rows.row();
  for (ui::Control& input : inputs) row.field(input);
  rows.buttons({ok, close});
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
