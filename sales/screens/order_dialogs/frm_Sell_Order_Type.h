// frm_Sell_Order_Type: the choice of an order's type among the registered ones, or none
// ("<SEM TIPO DEFINIDO>"). It only answers the choice; the caller writes it to the order.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"

namespace sales {

class frm_Sell_Order_Type : public ui::Form {
 public:
  frm_Sell_Order_Type();

  // After "&Alterar": the chosen type's key, empty for none.
  const std::string& Sopo_Pkey() const { return key_; }
  // Keeps the key and selects its entry (the last one carrying it); none matching changes
  // nothing.
  void SetSopo_Pkey(std::string key);
  bool Sucess() const { return success_; }

  ui::Panel panMessage{this, "panMessage"};
  ui::Frame fraTipo{this, "fraTipo", "Tipo de Pedido"};
  ui::ComboBox cboTipoPedido{this, "cboTipoPedido"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Alterar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdOk_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string key_;
  bool success_ = false;
};

}  // namespace sales
