// The chart layouts the screens offer ("1 - 2D Barras", "14 - 2D Pizza", ...): the number
// before " - " is the layout's code, and how the chart control draws each code.
#pragma once

#include <string>

namespace analytics::sales_centre {

// The code of a layout entry (its first two characters, trimmed); -1 for no number.
int layout_code(const std::string& entry);
// The chart type (ui::chartBar, chartLine, chartArea, chartPie) that draws a layout code.
int chart_kind(int code);

}  // namespace analytics::sales_centre
