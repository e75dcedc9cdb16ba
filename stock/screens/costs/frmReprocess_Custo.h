// frmReprocess_Custo ("Atualização de Custo Off-Line (Fichas Técnicas) - Sincronismo Custo
// Online x Offline"): recomputes the replacement cost of assembled products from their
// technical sheets in two steps, the tree levels and then the cost roll-up, timing the run.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"

namespace stock::costs {

class frmReprocess_Custo : public ui::Form {
 public:
  frmReprocess_Custo();

  ui::Label lblHelp{this, "lblHelp"};
  ui::ProgressBar panStep_1{this, "panStep_1"};
  ui::Label lblStep_1{this, "lblStep_1"};
  ui::ProgressBar panStep_2{this, "panStep_2"};
  ui::Label lblStep_2{this, "lblStep_2"};
  ui::CheckBox chkNivel_Zero{this, "chkNivel_Zero"};
  ui::CheckBox chkPrecoVenda{this, "chkPrecoVenda"};
  ui::CheckBox chkIgnorar_Servico{this, "chkIgnorar_Servico"};
  ui::CheckBox chkIgnorar_F6{this, "chkIgnorar_F6"};
  ui::CheckBox chkIgnorar_Custo_Zero{this, "chkIgnorar_Custo_Zero"};
  ui::Panel panHora_Inicial{this, "panHora_Inicial"};
  ui::Panel panHora_Final{this, "panHora_Final"};
  ui::Panel panTempo_Total{this, "panTempo_Total"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "Processar!"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Fechar"};

  void cmdProcessar_Click();

 protected:
  void Form_Load() override;

 private:
  void busy(bool on);
};

}  // namespace stock::costs
