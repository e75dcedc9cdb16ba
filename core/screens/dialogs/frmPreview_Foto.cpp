/*
 * Shows one picture in a maximised window, stretched or not according to the check box.
 */
#include "core/screens/dialogs/frmPreview_Foto.h"

#include <utility>

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"

frmPreview_Foto::frmPreview_Foto() : ui::Form("frmPreview_Foto") {
  SetCaption("Preview - Imagem");
  SetWindowState(ui::vbMaximized);
  ui::Placement(*this).field(chkAjustar).wide(imgFoto);
  chkAjustar.Click = [this] { chkAjustar_Click(); };
}

void frmPreview_Foto::VoqLoad(std::string picture) { imgFoto.SetPicture(std::move(picture)); }

void frmPreview_Foto::chkAjustar_Click() {
  // The stretch follows the box's state after each click, so clearing the box turns it off again.
  imgFoto.SetStretch(chkAjustar.Value() == ui::vbChecked);
}
