// frmReceita_NotaFiscal, "Associação de Receita com Nota Fiscal": binds a prescription made by
// hand to an outgoing invoice of the series and number that holds its product. Sucess tells
// the caller whether it was bound.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace invoicing {

class frmReceita_NotaFiscal : public ui::Form {
 public:
  frmReceita_NotaFiscal();

  std::string Rece_Pkey;
  std::string Prod_Pkey;
  bool Sucess() const { return sucess_; }

  ui::Label lblAjuda{this, "lblAjuda"};
  ui::Frame fraNota{this, "fraNota", "Dados da Nota Fiscal"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "&Buscar"};
  ui::Panel panCust_Code{this, "panCust_Code"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panTotal{this, "panTotal"};
  ui::Panel panMoty_Code{this, "panMoty_Code"};
  ui::Panel panMoty_Desc{this, "panMoty_Desc"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  void LimpaDadosNF();
  void cmdBuscar_Click();
  void cmdSave_Click();

 protected:
  void Form_Load() override;

 private:
  std::string invoice_;
  bool sucess_ = false;
};

}  // namespace invoicing
