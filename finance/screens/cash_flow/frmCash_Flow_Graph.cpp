/*
 * Builds a window with a colour legend above a chart and fills that chart from another one. The
 * copy is made in show_chart, so the caller runs it before showing the window.
 */
#include "finance/screens/cash_flow/frmCash_Flow_Graph.h"

#include "platform/ui/constants.h"
#include "platform/ui/placement.h"

namespace finance::cash_flow {

frmCash_Flow_Graph::frmCash_Flow_Graph() : ui::Form("frmCash_Flow_Graph") {
  SetCaption("Gráfico do Fluxo de Caixa");
  // The series' colours beside their captions, as on the analysis screen.
  lblIngressos.SetForeColor(ui::RGB(0, 192, 0));
  lblDesembolsos.SetForeColor(ui::RGB(192, 0, 0));
  lblTotal.SetForeColor(ui::RGB(192, 192, 0));
  lblSaldo.SetForeColor(ui::RGB(0, 0, 192));
  ui::Placement(panLabel)
      .row()
      .field(lblIngressos)
      .field(lblDesembolsos)
      .field(lblTotal)
      .field(lblSaldo);
  ui::Placement(*this).wide(panLabel).wide(mchGraph).buttons({cmdFechar});
  cmdFechar.Click = [this] { Unload(); };
}

void frmCash_Flow_Graph::show_chart(const ui::Chart& chart) {
  mchGraph.ClearSeries();
  mchGraph.SetChartType(chart.ChartType());
  mchGraph.SetTitle(chart.Title());
  // The labels in panLabel already name the series.
  mchGraph.SetShowLegend(false);
  // Each added series is overwritten whole by its source, so the empty name given here does not
  // last.
  for (int i = 0; i < chart.SeriesCount(); ++i) mchGraph.AddSeries("") = chart.Series(i);
  mchGraph.Refresh();
}

}  // namespace finance::cash_flow
