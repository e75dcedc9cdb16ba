// Printing of the purchase analysis: the chart and the synthetic grid laid out on A4 pages as
// positioned drawing and shown in a report preview window, from where they print and export
// like any report.
#pragma once

#include <string>
#include <vector>

#include "core/screens/grids/chart_print.h"
#include "platform/reports/page.h"
#include "platform/ui/chart.h"
#include "platform/ui/flex_grid.h"

namespace purchasing::purchase_printing {

// The chart prints through the shared chart printer.
using ChartPage = chart_print::ChartPage;
using chart_print::layout_chart;

struct GridPage {
  std::vector<std::string> headings;  // above the grid, the first larger; empty ones left out
  std::string logo_file;              // top left when the file exists
};
// The grid as shown: its columns by their widths, the fixed rows bold and repeated on every
// page, every page numbered.
reports::RenderedReport layout_grid(const ui::FlexGrid& grid, const GridPage& page);

// Shows the pages in a new report preview window, maximised, captioned `caption`.
void preview(reports::RenderedReport pages, const std::string& caption);

}  // namespace purchasing::purchase_printing
