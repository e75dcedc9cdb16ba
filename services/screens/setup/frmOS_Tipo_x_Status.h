// frmOS_Tipo_x_Status, "Tipos de OS x Status de OS": the links of service order statuses to
// types. A status linked to some types is offered only for them; one linked to none is offered
// for every type, which the removal of a status's last link says before it is confirmed.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace services::setup {

class frmOS_Tipo_x_Status : public ui::Form {
 public:
  enum : int { kColTipo = 0, kColStatus, kColTipoKey, kColStatusKey };

  frmOS_Tipo_x_Status();

  void Atualizar_Grade();
  void cmdAtrelar_Click();
  void cmdRemover_Click();

  ui::ComboBox cboOS_Tipo{this, "cboOS_Tipo"};
  ui::ComboBox cboOS_Status{this, "cboOS_Status"};
  ui::ReportControl rptOS{this, "rptOS"};
  ui::CommandButton cmdAtrelar{this, "cmdAtrelar", "&Atrelar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  int task(const std::string& instruction, const std::string& text, int buttons, int icon);
};

}  // namespace services::setup
