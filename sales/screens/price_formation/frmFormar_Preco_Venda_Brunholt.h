// frmFormar_Preco_Venda_Brunholt, "Formação de Preço de Venda": the Brunholt installation's sale
// price of one product that is not a service: the average cost raised by a margin gives the net
// price, which is grossed up by the effective ICMS (with the ICMS on the IPI) and PIS/COFINS.
// The rates come from an unsaved document of the movement type to the customer, a final
// consumer taking his state's internal rate. Success is true after "&Levar Resultado".
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"

namespace sales {

class frmFormar_Preco_Venda_Brunholt : public ui::Form {
 public:
  frmFormar_Preco_Venda_Brunholt();

  ui::NumericEdit txtMC_Custo_NET{this, "txtMC_Custo_NET"};
  ui::CommandButton cmdCusto_Medio{this, "cmdCusto_Medio", "&Buscar Atual"};
  ui::NumericEdit txtMC_Markup{this, "txtMC_Markup"};
  ui::Panel panMC_Preco_Liquido{this, "panMC_Preco_Liquido"};
  ui::NumericEdit txtIPI{this, "txtIPI"};
  ui::Panel panMC_ICMS_Base{this, "panMC_ICMS_Base"};
  ui::Panel panMC_ICMS_Aliquota{this, "panMC_ICMS_Aliquota"};
  ui::Panel panICMS_Sobre_IPI{this, "panICMS_Sobre_IPI"};
  ui::NumericEdit txtMC_ICMS_Efetivo{this, "txtMC_ICMS_Efetivo", 5};
  ui::NumericEdit txtMC_PIS_COFINS{this, "txtMC_PIS_COFINS"};
  ui::Panel panMC_Preco_Venda{this, "panMC_Preco_Venda"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Levar Resultado"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  void Prod_Pkey(const std::string& key);
  void Cust_Pkey(const std::string& key) { cust_pkey_ = key; }
  void Moty_Pkey(const std::string& key) { moty_pkey_ = key; }
  std::string Filial;
  double Preco() const { return preco_; }
  bool Success() const { return success_; }

  void cmdCusto_Medio_Click();
  void Recalcular();
  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  std::string prod_pkey_, cust_pkey_, moty_pkey_, origin_;
  double preco_ = 0;
  bool success_ = false;
};

}  // namespace sales
