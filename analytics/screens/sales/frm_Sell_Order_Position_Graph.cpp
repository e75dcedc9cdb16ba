/*
 * Charts the orders of a given source by order type in a modal window. show_order_type_chart is
 * the way in: it discards an earlier instance, loads a fresh one, has the chart facade draw into
 * the window's chart control, and unloads the window once it closes.
 */
#include "analytics/screens/sales/frm_Sell_Order_Position_Graph.h"

#include "analytics/screens/sales/Cls_Grafics_Qry.h"
#include "analytics/screens/sales/chart_layouts.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"

namespace analytics::sales_centre {

frm_Sell_Order_Position_Graph::frm_Sell_Order_Position_Graph()
    : ui::Form("frm_Sell_Order_Position_Graph") {
  SetCaption(" Distribuição de Pedidos por Tipo de Pedido");
  cboLayout.Click = [this] { cboLayout_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdSair.Click = [this] { Unload(); };
  ui::Placement(*this)
      .field("Layout do Gráfico", cboLayout)
      .wide(mscBudget_Graphic)
      .buttons({cmdPrint, cmdSair});
}

void frm_Sell_Order_Position_Graph::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboLayout.Clear();
  cboLayout.AddItem("1 - 2D Barras");
  cboLayout.AddItem("14 - 2D Pizza");
  cboLayout.SetListIndex(0);
}

void frm_Sell_Order_Position_Graph::cboLayout_Click() {
  if (cboLayout.ListIndex() < 0) return;
  // The chart type is derived from the entry's text alone, so the captions added in Form_Load are
  // data as well as labels.
  mscBudget_Graphic.SetChartType(chart_kind(layout_code(cboLayout.Text())));
}

void frm_Sell_Order_Position_Graph::cmdPrint_Click() {
  Cls_Grafics_Qry facade;
  facade.PrintChart(mscBudget_Graphic, 100, 1,
                    "Distribuição de Pedidos de Venda por Tipo de Pedido", "",
                    "Trevandolio - Voq Zuzadevu", "", "", "");
}

void show_order_type_chart(const OrderSource& source) {
  // Dropping an instance left from before makes the next call build a new window, without the old
  // chart or layout choice.
  Forms().unload<frm_Sell_Order_Position_Graph>();
  frm_Sell_Order_Position_Graph& window = Forms().get<frm_Sell_Order_Position_Graph>();
  window.Load();
  {
    // The facade gets the address of the window's chart, so the window must outlive it. The block
    // ends the facade before the modal display begins, and the control must be set before
    // ShowGraph draws.
    Cls_Grafics_Qry facade;
    facade.Sell_Order.TipoGrafico(Cls_Grafics_Qry_Vivi::kOrderTypes);
    facade.Sell_Order.ChartControl(&window.mscBudget_Graphic);
    facade.Sell_Order.ShowGraph(source);
  }
  window.ShowModal();
  Forms().unload<frm_Sell_Order_Position_Graph>();
}

}  // namespace analytics::sales_centre
