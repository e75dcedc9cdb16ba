// frmCash_Flow_Graph: the cash-flow analysis chart alone in a window of its own, with the colour
// legend of its four series; a viewer only, shown modally from the analysis screen.
#pragma once

#include "platform/ui/chart.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace finance::cash_flow {

class frmCash_Flow_Graph : public ui::Form {
 public:
  frmCash_Flow_Graph();

  // Takes the series, type and titles of the analysis chart.
  void show_chart(const ui::Chart& chart);

  ui::Panel panLabel{this, "panLabel"};
  ui::Label lblIngressos{this, "lblIngressos", "Ingressos"};
  ui::Label lblDesembolsos{this, "lblDesembolsos", "Desembolsos"};
  ui::Label lblTotal{this, "lblTotal", "Total do Dia/Mês"};
  ui::Label lblSaldo{this, "lblSaldo", "Saldo Bancário"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::Chart mchGraph{this, "mchGraph"};
};

}  // namespace finance::cash_flow
