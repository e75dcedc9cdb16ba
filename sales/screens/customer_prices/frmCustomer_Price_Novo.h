// frmCustomer_Price_Novo, "Novo Preço de Contrato": picks the customer and the product of a new
// contract price. Sucess is true when both were found and the user saved.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"

namespace sales {

class frmCustomer_Price_Novo : public ui::Form {
 public:
  frmCustomer_Price_Novo();

  ui::CodeDescription perCustomer{this, "perCustomer"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  std::string Cust_Pkey() const;
  std::string Prod_Pkey() const;
  bool Sucess() const { return sucess_; }

  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  bool sucess_ = false;
};

}  // namespace sales
