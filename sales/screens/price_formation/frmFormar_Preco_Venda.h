// frmFormar_Preco_Venda, "Formação de Preço de Venda": the Quenda order entry's sale price of
// one product, on one of two tabs: a foreign-currency price (price × factor × quotation, less
// the ANSUL or SIMPLEX line discount, plus a margin) or a contribution-margin price (the cost
// grossed up by the ICMS rate and seven parameters). The third tab holds inputs only.
// "&Levar Resultado" takes the price formed on the tab shown, and only a positive one.
#pragma once

#include <array>
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"

namespace sales {

class frmFormar_Preco_Venda : public ui::Form {
 public:
  frmFormar_Preco_Venda();

  ui::TabControl tabPreco{this, "tabPreco", 3};
  // Foreign currency.
  ui::OptionButton optLinha_Ansul{this, "optLinha_Ansul", "Linha Ansul"};
  ui::OptionButton optLinha_Simplex{this, "optLinha_Simplex", "Linha Simplex"};
  ui::NumericEdit txtPreco_Dolar{this, "txtPreco_Dolar"};
  ui::NumericEdit txtFator{this, "txtFator", 4};
  ui::NumericEdit txtCotacao{this, "txtCotacao", 4};
  ui::NumericEdit txtMargem{this, "txtMargem"};
  ui::Panel panMoeda_Extrangeira_Preco_Venda{this, "panMoeda_Extrangeira_Preco_Venda"};
  // Contribution margin.
  ui::Panel panCusto{this, "panCusto"};
  ui::Panel panAliquota_ICMS{this, "panAliquota_ICMS"};
  ui::Panel panValor_ICMS{this, "panValor_ICMS"};
  std::array<ui::Panel, 7> panParametro{
      ui::Panel{this, "panParametro_01"}, ui::Panel{this, "panParametro_02"},
      ui::Panel{this, "panParametro_03"}, ui::Panel{this, "panParametro_04"},
      ui::Panel{this, "panParametro_05"}, ui::Panel{this, "panParametro_06"},
      ui::Panel{this, "panParametro_07"}};
  std::array<ui::NumericEdit, 7> txtParametro{
      ui::NumericEdit{this, "txtParametro_01"}, ui::NumericEdit{this, "txtParametro_02"},
      ui::NumericEdit{this, "txtParametro_03"}, ui::NumericEdit{this, "txtParametro_04"},
      ui::NumericEdit{this, "txtParametro_05"}, ui::NumericEdit{this, "txtParametro_06"},
      ui::NumericEdit{this, "txtParametro_07"}};
  std::array<ui::Panel, 7> panResultado{
      ui::Panel{this, "panResultado_01"}, ui::Panel{this, "panResultado_02"},
      ui::Panel{this, "panResultado_03"}, ui::Panel{this, "panResultado_04"},
      ui::Panel{this, "panResultado_05"}, ui::Panel{this, "panResultado_06"},
      ui::Panel{this, "panResultado_07"}};
  ui::Panel panTotal_Margem{this, "panTotal_Margem"};
  ui::Panel panPreco_Venda{this, "panPreco_Venda"};
  // Inputs of the fuller formation.
  ui::NumericEdit txtMC_Custo_NET{this, "txtMC_Custo_NET"};
  ui::NumericEdit txtMC_Fator_Importacao{this, "txtMC_Fator_Importacao"};
  ui::NumericEdit txtMC_Cotacao{this, "txtMC_Cotacao", 4};
  ui::NumericEdit txtMC_Negociacao{this, "txtMC_Negociacao"};
  ui::NumericEdit txtMC_Markup{this, "txtMC_Markup"};
  ui::Panel panMC_Preco_Liquido{this, "panMC_Preco_Liquido"};
  ui::Panel panMC_ICMS_Base{this, "panMC_ICMS_Base"};
  ui::Panel panMC_ICMS_Aliquota{this, "panMC_ICMS_Aliquota"};
  ui::NumericEdit txtMC_ICMS_Efetivo{this, "txtMC_ICMS_Efetivo"};
  ui::NumericEdit txtMC_PIS_COFINS{this, "txtMC_PIS_COFINS"};
  ui::Panel panMC_NCM{this, "panMC_NCM"};
  ui::OptionButton optMC_SIM{this, "optMC_SIM", "SIM"};
  ui::OptionButton optMC_NAO{this, "optMC_NAO", "NÃO"};
  ui::ComboBox cboUF{this, "cboUF"};
  ui::Panel panMC_Preco_Venda{this, "panMC_Preco_Venda"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Levar Resultado"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  void Custo(double cost);
  void Aliquota_ICMS(double rate);
  void Custo_Moeda_Estrangeira(double cost) { txtPreco_Dolar.SetValue(cost); }
  double Preco() const { return preco_; }
  bool Success() const { return success_; }

  void Recalcular();
  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override { Recalcular(); }

 private:
  void foreign_currency_price();
  void contribution_margin_price();

  double custo_ = 0, aliquota_icms_ = 0;
  std::array<double, 2> tab_price_{};  // the last price formed on each calculating tab
  double preco_ = 0;
  bool success_ = false;
};

}  // namespace sales
