// frmProduct_Report, "Relatório de Produtos": the sale-price lists, the stock limits, the
// product points and the NCM x CEST list of the product register, narrowed by manufacturers,
// families of one level, products, situation, a range of codes and the points.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"

namespace analytics::report_selection {

class frmProduct_Report : public ui::Form {
 public:
  frmProduct_Report();

  void Habilitar_Filtros(bool manufacturer, bool family, bool product, bool situation,
                         bool code_range, bool points);
  std::string Montar_Filtro();

  void cboType_Click();
  void cboOrdem_Click();
  void optFam_Click(int level);
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  // The family level chosen: 1, 2 or 3.
  int family_level() const;

  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::PersistCombo perFabricante{this, "perFabricante"};
  ui::Frame fraFamilia{this, "fraFamilia", "Família"};
  ui::OptionButton optFam1{this, "optFam1", "Nível 1"};
  ui::OptionButton optFam2{this, "optFam2", "Nível 2"};
  ui::OptionButton optFam3{this, "optFam3", "Nível 3"};
  ui::PersistCombo perFamilia{this, "perFamilia"};
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação"};
  ui::OptionButton optActive{this, "optActive", "Ativos"};
  ui::OptionButton optInactive{this, "optInactive", "Inativos"};
  ui::TextBox txtCod_Inicial{this, "txtCod_Inicial"};
  ui::TextBox txtCod_Final{this, "txtCod_Final"};
  ui::ComboBox cboFaixaPontos{this, "cboFaixaPontos"};
  ui::NumericEdit txtPontos{this, "txtPontos", 2};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void family_search(std::string& key, bool& found, int mode);
  std::string chosen_report() const;
};

}  // namespace analytics::report_selection
