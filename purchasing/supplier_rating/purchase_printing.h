// Printing of the purchase analysis: the chart and the synthetic grid laid out on A4 pages as
// positioned drawing and shown in a report preview window, from where they print and export
// like any report.
#pragma once

#include <string>
#include <vector>

#include "platform/reports/page.h"
#include "platform/ui/chart.h"
#include "platform/ui/flex_grid.h"

namespace purchasing::purchase_printing {

struct ChartPage {
  std::string title;  // in a sans-serif font above the chart
  bool landscape = false;
  int zoom = 100;  // percent of the chart's printable width
  std::string logo_file;
  std::string left_footer;
  std::string right_footer;
  std::vector<std::string> subtitles;  // empty ones are left out
};
// One page: title, subtitles, the logo when its file exists, the chart centred within margins
// of 2 cm (bars, lines, areas or a pie with its legend) and the footers.
reports::RenderedReport layout_chart(const ui::Chart& chart, const ChartPage& page);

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
