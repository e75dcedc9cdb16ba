// frmAccount_ToReceive_Fiscal, "Associação de Documento Fiscal": finds one outgoing fiscal
// document by its internal series and number, shows its recipient, date, total, access key and
// protocol, and hands its key back to the title form that opened it. It writes nothing.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

class frmAccount_ToReceive_Fiscal : public ui::Form {
 public:
  frmAccount_ToReceive_Fiscal();

  const std::string& Fiou_Pkey() const { return fiou_pkey_; }
  bool Sucess() const { return sucess_; }

  ui::Label lblAviso{this, "lblAviso",
                     "Esta tela permite selecionar uma Nota de Saída para associação com do "
                     "documento chamador. Certifique-se de que a nota selecionada corresponde ao "
                     "documento que você deseja associar. Relacionamentos incorretos podem "
                     "resultar em informações divergentes e erros."};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtSaida_Docu_Numb{this, "txtSaida_Docu_Numb"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "&Localizar Nota Fiscal"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panTotal{this, "panTotal"};
  ui::Panel panChave{this, "panChave"};
  ui::Panel panProtocolo{this, "panProtocolo"};
  ui::Panel panProtocolo_Data{this, "panProtocolo_Data"};
  ui::CommandButton cmdSelect{this, "cmdSelect", "&Associar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdBuscar_Click();
  void cmdSelect_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string fiou_pkey_;
  bool sucess_ = false;
};
