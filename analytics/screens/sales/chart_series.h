// The group charts of the budget positions and the order types: one series a group with its
// legend text, its stored colour (red + 256 × green + 65536 × blue) and one value, under one
// category label; at least two series, the legend shown only with two groups or more.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/chart.h"

namespace analytics::sales_centre {

struct GroupSeries {
  std::string legend;
  long stored_color = 0;
  long value = 0;
};

void draw_groups(ui::Chart& chart, const std::vector<GroupSeries>& groups,
                 const std::string& label);

}  // namespace analytics::sales_centre
