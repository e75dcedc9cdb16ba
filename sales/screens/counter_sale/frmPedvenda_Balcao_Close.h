// frmPedvenda_Balcao_Close, "Fechamento de Pedido": the name and telephone of a counter sale's
// consumer, both required and confirmed by the operator. It only hides itself, so the caller
// reads Success and the two fields before unloading it.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"

namespace sales::counter_sale {

class frmPedvenda_Balcao_Close : public ui::Form {
 public:
  frmPedvenda_Balcao_Close();

  ui::TextBox txtNome{this, "txtNome"};
  ui::TextBox txtTelefone{this, "txtTelefone"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  bool Success() const { return success_; }
  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  bool success_ = false;
};

}  // namespace sales::counter_sale
