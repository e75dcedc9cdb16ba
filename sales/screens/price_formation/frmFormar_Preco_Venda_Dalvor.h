// frmFormar_Preco_Venda_Dalvor, "Formação de Preço de Venda": the Tresk installation's sale
// price of one product for a customer and movement type: a net price (PVL) from the
// manufacturer's net cost, import factor, quotation, markup, negotiation margin and two
// commissions, grossed up by the effective ICMS and PIS/COFINS and rounded to one decimal.
// Markup, quotation and negotiation outside the user's limits need an authorised release
// before "&Levar Resultado" accepts the price.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "sales/screens/price_formation/formation_limits.h"

namespace sales {

class frmFormar_Preco_Venda_Dalvor : public ui::Form {
 public:
  frmFormar_Preco_Venda_Dalvor();

  ui::NumericEdit txtMC_Custo_NET{this, "txtMC_Custo_NET"};
  ui::Label lblLabel_Moeda_Custo{this, "lblLabel_Moeda_Custo", "$"};
  ui::NumericEdit txtMC_Fator_Importacao{this, "txtMC_Fator_Importacao"};
  ui::NumericEdit txtMC_Cotacao{this, "txtMC_Cotacao", 4};
  ui::NumericEdit txtMC_Negociacao{this, "txtMC_Negociacao"};
  ui::NumericEdit txtMC_Markup{this, "txtMC_Markup"};
  ui::NumericEdit txtComissao_1{this, "txtComissao_1"};
  ui::NumericEdit txtComissao_2{this, "txtComissao_2"};
  ui::Panel panMC_Preco_Liquido{this, "panMC_Preco_Liquido"};
  ui::Panel panMC_ICMS_Base{this, "panMC_ICMS_Base"};
  ui::Panel panMC_ICMS_Aliquota{this, "panMC_ICMS_Aliquota"};
  ui::NumericEdit txtMC_ICMS_Efetivo{this, "txtMC_ICMS_Efetivo"};
  ui::NumericEdit txtMC_PIS_COFINS{this, "txtMC_PIS_COFINS"};
  ui::Panel panMC_Preco_Venda{this, "panMC_Preco_Venda"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Levar Resultado"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  void Prod_Pkey(const std::string& key);
  void Cust_Pkey(const std::string& key) { cust_pkey_ = key; }
  void Moty_Pkey(const std::string& key) { moty_pkey_ = key; }
  double Preco() const { return preco_; }
  bool Success() const { return success_; }

  void Recalcular();
  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  std::string prod_pkey_, cust_pkey_, moty_pkey_, origin_;
  double base_markup_ = 0, base_quotation_ = 0;
  price_formation::FormationLimits limits_;
  bool limits_set_ = false;
  bool loaded_ = false;
  double preco_ = 0;
  bool success_ = false;
};

}  // namespace sales
