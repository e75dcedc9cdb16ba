// frmCustomer_Credit_New_Limit, "Alterar Limite de Crédito": asks the new nominal limit of a
// customer (no negative numbers) and a memo; `Success` tells whether the user confirmed.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"

namespace finance::credit {

class frmCustomer_Credit_New_Limit : public ui::Form {
 public:
  frmCustomer_Credit_New_Limit();

  bool Success() const { return success_; }

  ui::NumericEdit txtValor{this, "txtValor"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar Limite!"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;

 private:
  bool success_ = false;
};

}  // namespace finance::credit
