// frmNFe_WebServices: the addresses of the tax authority's web services, as the NF-e module
// uses them, listed by authoriser, model, environment and service. Choosing a row puts it in
// the fields below; "&Gravar" writes the address shown (a new row when the authoriser, model,
// environment or service is new), so the office follows an authority that moves a service
// without waiting for a new program. Opened from the NF-e settings window.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"

namespace fiscal {

class frmNFe_WebServices : public ui::Form {
 public:
  frmNFe_WebServices();

  ui::FlexGrid grdServicos{this, "grdServicos", 1, 5};
  ui::TextBox txtAutorizador{this, "txtAutorizador"};
  ui::TextBox txtModelo{this, "txtModelo"};
  ui::ComboBox cboAmbiente{this, "cboAmbiente"};
  ui::TextBox txtServico{this, "txtServico"};
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::CommandButton cmdGravar{this, "cmdGravar", "&Gravar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void grdServicos_RowColChange();
  void cmdGravar_Click();

 protected:
  void Form_Load() override;

 private:
  void fill();
};

}  // namespace fiscal
