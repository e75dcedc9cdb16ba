/*
 * Builds a small notice with one centred message; it has no buttons, so the caller must unload it.
 */
#include "core/screens/dialogs/frmProgress_Menu_2.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"

frmProgress_Menu_2::frmProgress_Menu_2() : ui::Form("frmProgress_Menu_2") {
  SetCaption(generic_dialogs::kMessageTitle);
  lblMensagem.SetAlignment(ui::vbCenter);
  ui::Placement(*this).wide(lblMensagem);
}
