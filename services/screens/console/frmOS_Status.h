// frmOS_Status, " Alteração de Status de Ordem de Serviço": the destination statuses allowed
// from the order's status; confirming checks the destination's user group.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"

namespace services {

class frmOS_Status : public ui::Form {
 public:
  frmOS_Status();

  // Gives the dialog its order and lists the destinations.
  void Oser_Pkey(const std::string& key);
  // The chosen status code: the first three characters of the choice.
  std::string Status_Destino() const;
  bool Sucess() const { return sucess_; }

  void cmdOk_Click();
  void cmdFechar_Click();

  ui::Panel panMessage{this, "panMessage"};
  ui::ComboBox cboGeneric{this, "cboGeneric"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  std::string key_;
  bool sucess_ = false;
};

}  // namespace services
