// Cls_Grafics_Qry: the one entry to the chart classes (the sales orders by type, the budgets
// by position, the purchases) and the printer of any chart. PrintChart lays the chart out on
// one page, with its title, subtitles, logo and footers, and shows it in the report preview,
// from where it prints and exports like any report. A caller creates one for one drawing or
// one print.
#pragma once

#include <string>

#include "analytics/screens/sales/Cls_Grafics_Qry_Budget.h"
#include "analytics/screens/sales/Cls_Grafics_Qry_Vivi.h"
#include "platform/ui/chart.h"
#include "purchasing/screens/supplier_rating/Cls_Grafics_Qry_Compras.h"

namespace analytics::sales_centre {

class Cls_Grafics_Qry {
 public:
  Cls_Grafics_Qry_Vivi Sell_Order;
  Cls_Grafics_Qry_Budget Budget;
  purchasing::Cls_Grafics_Qry_Compras Compras;

  // `zoom` percent of the chart's size; orientation 1 portrait, 2 landscape; a blank logo
  // file draws no logo; an empty first subtitle is left out.
  void PrintChart(const ui::Chart& chart, int zoom, int orientation, const std::string& title,
                  const std::string& logo_file, const std::string& left_footer,
                  const std::string& right_footer, const std::string& subtitle,
                  const std::string& subtitle_2);
};

}  // namespace analytics::sales_centre
