// frmProduct_Formulas: the list of price formulas, opened from the control panel. New opens an
// empty editor, a double click opens the formula, and Excluir deletes the chosen formula and
// its parameters (the products' values stay) after a confirmation.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "products/store/formula_store.h"

namespace products {

class frmProduct_Formulas : public ui::Form {
 public:
  frmProduct_Formulas();

  ui::ReportControl rptFormulas{this, "rptFormulas"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Novo"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "&Excluir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void Carregar_Formulas();
  void cmdNovo_Click();
  void cmdExcluir_Click();
  void cmdFechar_Click();
  void rptFormulas_RowDblClick(ui::ReportRow& row);

 protected:
  void Form_Load() override;

 private:
  FormulaStore store_;
};

}  // namespace products
