// frmOP_Prod_Plan, "Distribuição Prevista de Rota Crítica": the planned slots of a
// programming's routing-sheet operations, by day and start, read only.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"

namespace production {

class frmOP_Prod_Plan : public ui::Form {
 public:
  frmOP_Prod_Plan();
  void VoqLoad(const std::string& prom_pkey);

  ui::ListView lvwRota{this, "lvwRota"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

 protected:
  void Form_Load() override;
};

}  // namespace production
