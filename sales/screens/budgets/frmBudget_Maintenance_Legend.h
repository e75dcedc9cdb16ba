// frmBudget_Maintenance_Legend: the modal window "Legenda de Cores e Dados" that explains the
// row colours of the sales flow screen: one line per active budget position, or per sales
// order position (inactive ones too), each with the position's colour and its description.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"

namespace sales {

class frmBudget_Maintenance_Legend : public ui::Form {
 public:
  frmBudget_Maintenance_Legend();

  // Each replaces what an earlier load wrote.
  void Load_Legend_Budget();
  void Load_Legend_Vivi();

  ui::FlexGrid flgLegend{this, "flgLegend", 1, 3};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdFechar_Click() { Hide(); }

 protected:
  void Form_Load() override;

 private:
  void headers();
  void load(bool budgets);
};

}  // namespace sales
