// frmKardex_Report, "Relatório de Ficha Kardex do Produto": the kardex report family (the
// analytic sheet of unit prices, the records by movement type, summed or listed, and the
// monthly summary of movements by product type), narrowed by families, manufacturers,
// products, movement types, the product situation, a range of codes and the movement period.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace analytics::report_selection {

class frmKardex_Report : public ui::Form {
 public:
  frmKardex_Report();

  std::string Build_Selection_Formula() const;
  // "f_movimentos": the chosen movement types, code and description, in quotes.
  std::string movements_formula() const;
  // The chosen type's template name; "" with none chosen.
  std::string chosen_report() const;

  void cboType_Click();
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  ui::TabControl tabReport{this, "tabReport", 2};
  ui::Frame fraFamilia{this, "fraFamilia", "Família"};
  ui::PersistCombo perFamilia{this, "perFamilia"};
  ui::Frame fraFabricante{this, "fraFabricante", "Fabricante"};
  ui::PersistCombo perFabricante{this, "perFabricante"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação"};
  ui::OptionButton optActive{this, "optActive", "Ativos"};
  ui::OptionButton optInactive{this, "optInactive", "Inativos"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período de Movimentação"};
  ui::DatePicker dtpInicial{this, "dtpInicial"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::Frame fraProduto{this, "fraProduto", "Produto"};
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::Frame fraCodigo{this, "fraCodigo", "Faixa de Código de Barras"};
  ui::TextBox txtCod_Inicial{this, "txtCod_Inicial"};
  ui::TextBox txtCod_Final{this, "txtCod_Final"};
  ui::Frame fraTipoMovimento{this, "fraTipoMovimento", "Tipo de Movimento"};
  ui::PersistCombo perTipoMovimento{this, "perTipoMovimento"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Descendente"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
};

}  // namespace analytics::report_selection
