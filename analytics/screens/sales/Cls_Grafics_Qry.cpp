#include "analytics/screens/sales/Cls_Grafics_Qry.h"

#include "core/screens/grids/chart_print.h"

namespace analytics::sales_centre {

void Cls_Grafics_Qry::PrintChart(const ui::Chart& chart, int zoom, int orientation,
                                 const std::string& title, const std::string& logo_file,
                                 const std::string& left_footer, const std::string& right_footer,
                                 const std::string& subtitle, const std::string& subtitle_2) {
  chart_print::PrintChart(chart, zoom, orientation, title, logo_file, left_footer, right_footer,
                          subtitle, subtitle_2);
}

}  // namespace analytics::sales_centre
