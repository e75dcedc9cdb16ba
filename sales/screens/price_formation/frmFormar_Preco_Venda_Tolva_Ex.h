// frmFormar_Preco_Venda_Tolva_Ex, "Formação de Preço de Venda (TOLVA)": the Tolva
// installation's export unit price, in the currency of the product's cost: the manufacturer's
// net cost raised by the markup, over one minus the negotiation margin and the four
// commissions, at two decimals. No quotation, factor, taxes or limits.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"

namespace sales {

class frmFormar_Preco_Venda_Tolva_Ex : public ui::Form {
 public:
  frmFormar_Preco_Venda_Tolva_Ex();

  ui::NumericEdit txtMC_Custo_NET{this, "txtMC_Custo_NET"};
  ui::NumericEdit txtMC_Markup{this, "txtMC_Markup"};
  ui::NumericEdit txtMC_Negociacao{this, "txtMC_Negociacao"};
  ui::NumericEdit txtComissao_1{this, "txtComissao_1"};
  ui::NumericEdit txtComissao_2{this, "txtComissao_2"};
  ui::NumericEdit txtComissao_3{this, "txtComissao_3"};
  ui::NumericEdit txtComissao_4{this, "txtComissao_4"};
  ui::Panel panMC_Preco_Venda{this, "panMC_Preco_Venda"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Levar Resultado"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  void Prod_Pkey(const std::string& key);
  double Preco() const { return preco_; }
  bool Success() const { return success_; }

  void Recalcular();
  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override { Recalcular(); }

 private:
  std::string prod_pkey_;
  double preco_ = 0;
  bool success_ = false;
};

}  // namespace sales
