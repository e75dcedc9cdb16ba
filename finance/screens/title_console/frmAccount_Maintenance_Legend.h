// frmAccount_Maintenance_Legend, "Legenda de Cores e Dados": what the title console's Cheque
// column and the background colour of each title position mean. Built anew at every opening.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"

class frmAccount_Maintenance_Legend : public ui::Form {
 public:
  frmAccount_Maintenance_Legend();

  ui::FlexGrid flgLegend{this, "flgLegend", 1, 3};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;
};
