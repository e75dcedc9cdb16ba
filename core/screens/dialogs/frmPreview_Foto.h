// frmPreview_Foto: the picture preview window ("Preview - Imagem"), opened maximised, with a
// box that fits the picture to the window. VoqLoad gives it the picture to show.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"

class frmPreview_Foto : public ui::Form {
 public:
  frmPreview_Foto();

  // The picture to show (a file path or a shipped picture's name).
  void VoqLoad(std::string picture);

  ui::CheckBox chkAjustar{this, "chkAjustar", "Ajustar à janela"};
  ui::Image imgFoto{this, "imgFoto"};

  void chkAjustar_Click();
};
