// frmProgress_Menu_2: the small notice shown, without blocking, while the main window builds
// the user's menu; the caller unloads it when the menu is ready.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/label.h"

class frmProgress_Menu_2 : public ui::Form {
 public:
  frmProgress_Menu_2();

  ui::Label lblMensagem{this, "lblMensagem", "Aguarde, carregando seu perfil..."};
};
