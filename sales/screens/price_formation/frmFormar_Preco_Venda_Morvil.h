// frmFormar_Preco_Venda_Morvil, "Formação de Preço de Venda (MORVIL BMS/ONDREL)": the Morvil
// installation's sale price of one product: the manufacturer's net cost (raised by the import
// factor and the quotation when it is in foreign currency) over one minus the markup, plus the
// commission, grossed up by the effective ICMS (with the IPI in its base when the movement
// type says so) and the branch's PIS/COFINS. Calcular_Valores also prices an item without
// showing the dialog. Success is true after "&Levar Resultado".
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"

namespace sales {

class frmFormar_Preco_Venda_Morvil : public ui::Form {
 public:
  frmFormar_Preco_Venda_Morvil();

  ui::NumericEdit txtMC_Custo_NET{this, "txtMC_Custo_NET"};
  ui::Label lblLabel_Moeda_Custo{this, "lblLabel_Moeda_Custo", "$"};
  ui::NumericEdit txtMC_Fator_Importacao{this, "txtMC_Fator_Importacao"};
  ui::NumericEdit txtMC_Cotacao{this, "txtMC_Cotacao", 4};
  ui::NumericEdit txtMC_Markup{this, "txtMC_Markup"};
  ui::NumericEdit txtComissao_1{this, "txtComissao_1"};
  ui::Panel panMC_Preco_Liquido{this, "panMC_Preco_Liquido"};
  ui::Panel panMC_ICMS_Base{this, "panMC_ICMS_Base"};
  ui::NumericEdit txtMC_ICMS_Aliquota{this, "txtMC_ICMS_Aliquota"};
  ui::Panel panMC_IPI_Sobre_ICMS_Aliquota{this, "panMC_IPI_Sobre_ICMS_Aliquota"};
  ui::NumericEdit txtMC_ICMS_Efetivo{this, "txtMC_ICMS_Efetivo"};
  ui::NumericEdit txtMC_PIS_COFINS{this, "txtMC_PIS_COFINS"};
  ui::Panel panMC_Preco_Venda{this, "panMC_Preco_Venda"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Levar Resultado"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  void Prod_Pkey(const std::string& key);
  void Cust_Pkey(const std::string& key) { cust_pkey_ = key; }
  void Moty_Pkey(const std::string& key) { moty_pkey_ = key; }
  // The branch: also its PIS/COFINS rate (3.65 at "001" and "002", else 9.25).
  void Filial(const std::string& code);
  double Preco() const { return preco_; }
  bool Success() const { return success_; }

  void Calcular_Valores();
  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override { Calcular_Valores(); }

 private:
  std::string prod_pkey_, cust_pkey_, moty_pkey_, filial_, origin_;
  bool loaded_ = false;
  double preco_ = 0;
  bool success_ = false;
};

}  // namespace sales
