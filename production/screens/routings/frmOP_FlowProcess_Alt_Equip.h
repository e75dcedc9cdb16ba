// frmOP_FlowProcess_Alt_Equip, "Alteração do Equipamento da Atividade": the equipment a route
// step may run on (its main one and its alternates, each with its standard time); the
// planner picks one and the caller puts the routing-sheet activity on it. It only reads.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "production/routings/routing_sheet_store.h"

namespace production {

class frmOP_FlowProcess_Alt_Equip : public ui::Form {
 public:
  frmOP_FlowProcess_Alt_Equip();

  void VoqLoad(const std::string& prfl_pkey);
  void cmdSalvar_Click();
  void cmdSair_Click();

  bool Success() const { return success_; }
  const std::string& Ouqu_Pkey() const { return ouqu_pkey_; }
  const std::string& Ouqu_Desc() const { return ouqu_desc_; }
  double Tempo_Padrao() const { return tempo_padrao_; }
  double Tempo_Setup() const { return tempo_setup_; }

  ui::ReportControl rptEquip{this, "rptEquip"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Selecionar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  std::vector<routing_sheet::Alternative> rows_;
  bool success_ = false;
  std::string ouqu_pkey_, ouqu_desc_;
  double tempo_padrao_ = 0, tempo_setup_ = 0;
};

}  // namespace production
