// frm_Sell_Order_Position_Graph, " Distribuição de Pedidos por Tipo de Pedido": the orders of
// the sales flow screen's filter charted by order type, shown modally; its layout switches
// between bars and pie, and the chart prints.
#pragma once

#include "analytics/screens/sales/Cls_Grafics_Qry_Vivi.h"
#include "platform/ui/chart.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"

namespace analytics::sales_centre {

class frm_Sell_Order_Position_Graph : public ui::Form {
 public:
  frm_Sell_Order_Position_Graph();

  ui::ComboBox cboLayout{this, "cboLayout", ui::vbComboDropdownList};
  ui::Chart mscBudget_Graphic{this, "mscBudget_Graphic"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  void cboLayout_Click();
  void cmdPrint_Click();

 protected:
  void Form_Load() override;
};

// The sales flow screen's "Dist_Tipo": the orders of `source` charted in a new window, shown
// modally and unloaded when closed.
void show_order_type_chart(const OrderSource& source);

}  // namespace analytics::sales_centre
