/*
 * Turns a chart and its print options into a page description, lays the chart out on it with the
 * purchasing print code and opens the result in a preview window.
 */
#include "analytics/sales/Cls_Grafics_Qry.h"

#include "platform/vb/strings.h"
#include "purchasing/supplier_rating/purchase_printing.h"

namespace analytics::sales_centre {

void Cls_Grafics_Qry::PrintChart(const ui::Chart& chart, int zoom, int orientation,
                                 const std::string& title, const std::string& logo_file,
                                 const std::string& left_footer, const std::string& right_footer,
                                 const std::string& subtitle, const std::string& subtitle_2) {
  namespace pp = purchasing::purchase_printing;
  pp::ChartPage page;
  page.title = title;
  page.zoom = zoom;
  // An orientation of 2 means landscape; other values, 0 included, leave the page upright.
  page.landscape = orientation == 2;
  page.logo_file = vb::Trim(logo_file);
  page.left_footer = left_footer;
  page.right_footer = right_footer;
  page.subtitles = {subtitle, subtitle_2};
  pp::preview(pp::layout_chart(chart, page), title + " - PREVIEW");
}

}  // namespace analytics::sales_centre
