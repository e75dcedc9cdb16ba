// frmProduct_FichaTecnica_Modo: how the sub-structures of a sheet without components are held,
// ON-LINE (linked to the components' own sheets) or OFF-LINE (copied into this sheet), and
// whether the new sheet is a phantom. Shown modally for one question; the caller reads Sucess,
// the two options and the phantom box, then discards it.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"

namespace products::technical_sheet {

class frmProduct_FichaTecnica_Modo : public ui::Form {
 public:
  frmProduct_FichaTecnica_Modo();

  bool Sucess() const { return sucess_; }

  ui::Frame fraModo{this, "fraModo", "Modo de Operação"};
  ui::OptionButton optOnline{this, "optOnline", "Ficha Técnica em Modo ON-LINE"};
  ui::Label lblOnline{this, "lblOnline"};
  ui::OptionButton optOffline{this, "optOffline", "Ficha Técnica em Modo OFF-LINE"};
  ui::Label lblOffline{this, "lblOffline"};
  ui::CheckBox chkFantasma{this, "chkFantasma", "Produto Fantasma"};
  ui::CommandButton cmdConfirmar{this, "cmdConfirmar", "&Confirmar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void optOnline_Click();
  void optOffline_Click();
  void chkFantasma_Click();
  void cmdConfirmar_Click();
  void cmdCancelar_Click();

 private:
  bool sucess_ = false;
};

}  // namespace products::technical_sheet
