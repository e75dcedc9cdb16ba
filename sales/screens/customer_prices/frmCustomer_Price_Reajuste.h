// frmCustomer_Price_Reajuste, "Reajuste de Preço de Contrato": the kind of readjustment (raise
// or lower by a percentage, or a fixed price), its value and the rounding of the result.
// Sucess is true when the choices were accepted.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/vb/currency.h"
#include "sales/customer_prices/customer_price_store.h"

namespace sales {

class frmCustomer_Price_Reajuste : public ui::Form {
 public:
  frmCustomer_Price_Reajuste();

  ui::Frame fraTipo{this, "fraTipo", "Tipo de Reajuste"};
  ui::OptionButton optAumento{this, "optAumento", "Aumento %"};
  ui::OptionButton optDecrescimo{this, "optDecrescimo", "Decréscimo %"};
  ui::OptionButton optEspecifico{this, "optEspecifico", "Valor Específico"};
  ui::NumericEdit txtValor{this, "txtValor", 4};
  ui::Frame fraArredondamento{this, "fraArredondamento", "Arredondamento no Preço Resultante"};
  ui::OptionButton optDecimais_2{this, "optDecimais_2", "Duas Casas Decimais (R$ 0,00)"};
  ui::OptionButton optDecimais_4{this, "optDecimais_4", "Quatro Casas Decimais (R$ 0,0000)"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Processar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  bool Sucess() const { return sucess_; }
  customer_prices::Readjust kind() const;
  vb::Currency value() const;
  int decimals() const { return optDecimais_2.Value() ? 2 : 4; }

  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  bool sucess_ = false;
};

}  // namespace sales
