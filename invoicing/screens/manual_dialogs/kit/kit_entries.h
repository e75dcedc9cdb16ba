// The kit explosion dialog as the document forms open it: a fresh dialog preset from the
// document, shown modally, its choices handed back when confirmed.
#pragma once

#include <optional>

#include "invoicing/screens/manual_document/frmManual_Document.h"

namespace invoicing::kit {

// Shows the dialog with the presets; the choices, or nullopt when it was cancelled or closed.
std::optional<frmManual_Document::KitChoices> show_kit_dialog(
    const frmManual_Document::KitPresets& presets);
// Installs the dialog as the manual document's kit explosion, for the session.
void install_kit_dialog();

}  // namespace invoicing::kit
