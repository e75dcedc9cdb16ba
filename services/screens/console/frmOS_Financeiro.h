// frmOS_Financeiro, "Gerar Financeiro": the customer, payment type and branch of the receivables
// made from a batch of service orders. Confirming needs a customer and the user's yes.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"

namespace services {

class frmOS_Financeiro : public ui::Form {
 public:
  frmOS_Financeiro();

  bool Sucess() const { return sucess_; }
  // The customer's key: the login's company code followed by the code typed or found.
  std::string customer_key() const;
  // The chosen payment type's key; "" for "<NÃO INFORMADO>".
  std::string payment_type() const;
  std::string branch() const;
  // "<NÃO INFORMADO>" selected, then the payment types by name.
  void fill_payment_types();

  void cmdSalvar_Click();
  void cmdFechar_Click();

  ui::CodeDescription perCliente{this, "perCliente"};
  ui::ComboBox cboGeneric{this, "cboGeneric"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

 protected:
  void Form_Load() override;

 private:
  void perCliente_Search(std::string& key, bool& found, int mode);

  bool sucess_ = false;
};

}  // namespace services
