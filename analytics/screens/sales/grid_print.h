// The grid print of the information centre and its analysis windows: a flex grid as shown
// (header row and, where it has one, its total row) under a title block of a title, three
// further lines and the company's logo, laid out on A4 pages and shown in the report preview,
// from where it prints and exports like any report.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/flex_grid.h"

namespace analytics::sales_centre::grid_print {

struct GridPrint {
  std::string title;
  std::vector<std::string> lines;  // the second to fourth title lines; empty ones left out
  std::string logo_file;           // top left when the file exists
};

void print(const ui::FlexGrid& grid, const GridPrint& page);

}  // namespace analytics::sales_centre::grid_print
