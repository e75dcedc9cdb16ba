/*
 * Redraws a chart from scratch with one single-point series for each group.
 */
#include "analytics/screens/sales/chart_series.h"

#include "core/text/mod_shared_text.h"
#include "platform/ui/constants.h"

namespace analytics::sales_centre {

void draw_groups(ui::Chart& chart, const std::vector<GroupSeries>& groups,
                 const std::string& label) {
  chart.ClearSeries();
  chart.SetShowLegend(false);
  for (const GroupSeries& g : groups) {
    ui::ChartSeries& s = chart.AddSeries(g.legend);
    s.color = ui::RGB(mod_Shared::GetColorR(g.stored_color), mod_Shared::GetColorG(g.stored_color),
                      mod_Shared::GetColorB(g.stored_color));
    // The chart was cleared first, so the newest series has index count less one: 0 for the first
    // group.
    chart.AddPoint(chart.SeriesCount() - 1, label, static_cast<double>(g.value));
  }
  while (chart.SeriesCount() < 2) chart.AddSeries({});
  // Tests the groups, since padding has already raised the series count to two.
  chart.SetShowLegend(groups.size() >= 2);
  chart.SetArgumentAxisTitle(label);
}

}  // namespace analytics::sales_centre
