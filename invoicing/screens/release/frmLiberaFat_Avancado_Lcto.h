// frmLiberaFat_Avancado_Lcto: the small modal dialog in which the user names one product and
// types a quantity and a value for it. Lançar accepts the entry when a product is named and
// both numbers, cut to two decimals, are above zero; both buttons hide the dialog, and its
// opener then reads Sucess, Prod_Pkey and the two numeric fields.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"

namespace invoicing {

inline constexpr const char* kNameTheProduct = "Informe o produto corretamente.";
inline constexpr const char* kTypeValidAmounts = "Digite quantidade e valores válidos.";

}  // namespace invoicing

class frmLiberaFat_Avancado_Lcto : public ui::Form {
 public:
  frmLiberaFat_Avancado_Lcto();

  ui::CodeDescription perProduto{this, "perProduto"};
  ui::NumericEdit txtQtde{this, "txtQtde"};
  ui::NumericEdit txtValor{this, "txtValor"};
  ui::CommandButton cmdLancar{this, "cmdLancar", "Lançar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  const std::string& Prod_Pkey() const { return prod_pkey_; }
  bool Sucess() const { return success_; }

  void perProduto_Event(std::string& key, bool& found, int mode);
  void cmdLancar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string prod_pkey_;
  bool success_ = false;
};
