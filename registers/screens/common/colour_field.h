// The colour of a register row, shown as the background of a panel and chosen through the
// colour dialog of the form's "..." button.
#pragma once

#include "platform/ui/common_dialog.h"
#include "platform/ui/panel.h"

namespace registers {

// Opens the colour dialog on the panel's colour; a colour chosen becomes the panel's background,
// and Cancel leaves the panel as it was.
inline void pick_colour(ui::CommonDialog& dialog, ui::Panel& panel) {
  if (panel.BackColor() >= 0) dialog.SetColor(panel.BackColor());
  if (dialog.ShowColor()) panel.SetBackColor(dialog.GetColor());
}

}  // namespace registers
