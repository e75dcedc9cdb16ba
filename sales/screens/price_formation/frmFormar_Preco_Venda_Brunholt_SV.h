// frmFormar_Preco_Venda_Brunholt_SV, "Formação de Preço de Venda - Serviço": the Brunholt
// installation's sale price of a service: the purchase price raised by a margin gives the net
// price, grossed up by ISS (4 %, none abroad) and PIS/COFINS. Success is true after
// "&Levar Resultado".
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"

namespace sales {

class frmFormar_Preco_Venda_Brunholt_SV : public ui::Form {
 public:
  frmFormar_Preco_Venda_Brunholt_SV();

  ui::NumericEdit txtMC_Custo_NET{this, "txtMC_Custo_NET"};
  ui::CommandButton cmdCusto_Medio{this, "cmdCusto_Medio", "&Buscar Atual"};
  ui::NumericEdit txtMC_Markup{this, "txtMC_Markup"};
  ui::Panel panMC_Preco_Liquido{this, "panMC_Preco_Liquido"};
  ui::NumericEdit txtISS{this, "txtISS"};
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
  std::string prod_pkey_, cust_pkey_, moty_pkey_;
  double preco_ = 0;
  bool success_ = false;
};

}  // namespace sales
