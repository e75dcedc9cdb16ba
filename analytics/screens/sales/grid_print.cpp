/*
 * Turns a flex grid and its title block into a page layout of the purchasing module and opens the
 * report preview, with the title as first heading.
 */
#include "analytics/screens/sales/grid_print.h"

#include "purchasing/screens/supplier_rating/purchase_printing.h"

namespace analytics::sales_centre::grid_print {

void print(const ui::FlexGrid& grid, const GridPrint& page) {
  namespace pp = purchasing::purchase_printing;
  pp::GridPage layout;
  layout.headings.push_back(page.title);
  for (const std::string& line : page.lines) layout.headings.push_back(line);
  layout.logo_file = page.logo_file;
  pp::preview(pp::layout_grid(grid, layout), page.title + " - PREVIEW");
}

}  // namespace analytics::sales_centre::grid_print
