// frmOP_Add_Product, "Inclusão Manual de Componentes": picks one component and its quantity
// per unit of the finished product for a manual inclusion in a production order. It writes
// nothing and refuses the finished product as its own component.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"

namespace production {

class frmOP_Add_Product : public ui::Form {
 public:
  frmOP_Add_Product();

  void Prod_Fabricado_Pkey(const std::string& key) { finished_ = key; }
  const std::string& Prod_Pkey() const { return prod_pkey_; }
  double Qtde() const { return qtde_; }
  bool Sucess() const { return sucess_; }

  ui::CodeDescription perProduto{this, "perProduto"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::Label lblAviso{this, "lblAviso",
                     "ATENÇÃO! Digite o saldo necessária à fabricação de 1 unidade do Produto Pai"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Incluir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  void perProduto_Search(std::string& key, bool& found, int mode);
  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  std::string finished_, prod_pkey_;
  double qtde_ = 0;
  bool sucess_ = false;
};

}  // namespace production
