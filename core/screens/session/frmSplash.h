// frmSplash: the window shown while the program starts, with the product, its build and what
// the start is doing ("Inicializando...", the local database's progress). Shown modeless before
// anything else of the start and unloaded when the login shows.
#pragma once

#include <string>

#include "platform/ui/form.h"
#include "platform/ui/label.h"

class frmSplash : public ui::Form {
 public:
  frmSplash();

  // The text of the status line.
  void Mensagem(std::string text) { lblStatus.SetCaption(std::move(text)); }

  ui::Label lblProduto{this, "lblProduto", "VoqMarn® 5.0"};
  ui::Label lblVersao{this, "lblVersao"};
  ui::Label lblStatus{this, "lblStatus", "Inicializando..."};

 protected:
  void Form_Load() override;
};
