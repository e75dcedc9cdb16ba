/*
 * Turns a grid into drawn report pages and hands them to the preview window. layout_grid fixes the
 * column positions once, then walks the data rows with a running height y that its helper lambdas
 * share: new_page resets it and draws the headings and fixed rows, row_runs draws one row and
 * moves it down. Page numbers are added in a second pass.
 */
#include "purchasing/screens/supplier_rating/purchase_printing.h"

#include <algorithm>
#include <filesystem>

#include "core/screens/grids/grid_print.h"
#include "platform/ui/constants.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace purchasing::purchase_printing {

namespace {

constexpr double kBody = 8;

}  // namespace

reports::RenderedReport layout_grid(const ui::FlexGrid& grid, const GridPage& options) {
  reports::RenderedReport out;
  out.setup.font_size = kBody;
  const double left = out.setup.margin;
  const double width = out.setup.width() - 2 * out.setup.margin;
  // Sizes are in points, so a line of 8-point text takes 11.2.
  const double line_h = kBody * 1.4;
  out.title = options.headings.empty() ? std::string() : options.headings.front();

  std::vector<double> xs, ws;
  double total = 0;
  for (int c = 0; c < grid.Cols(); ++c)
    total += std::max(0, grid.ColWidth(c) < 0 ? 1000 : grid.ColWidth(c));
  double x = left;
  for (int c = 0; c < grid.Cols(); ++c) {
    // A negative width means the default and counts as 1000 twips. If the columns total 20000
    // twips, or 1000 points, on a width of 500, a column of 4000 twips gets 500 * 4000 / 20000 =
    // 100 points instead of 200.
    const int tw = grid.ColWidth(c) < 0 ? 1000 : grid.ColWidth(c);
    // Twips are 1/20 of a point; a grid wider than the page is narrowed to it.
    const double w = total / 20 > width ? width * tw / total : tw / 20.0;
    xs.push_back(x);
    ws.push_back(w);
    x += w;
  }
  // The cell's own alignment wins, and a negative one falls back to the column's. The range tests
  // drop the vertical part; whatever is neither right nor centre is drawn left.
  auto align = [&](int row, int col) {
    int a = grid.cell(row, col).alignment;
    if (a < 0) a = grid.ColAlignment(col);
    if (a >= ui::flexAlignRightTop && a <= ui::flexAlignRightBottom) return reports::Align::Right;
    if (a >= ui::flexAlignCenterTop && a <= ui::flexAlignCenterBottom)
      return reports::Align::Center;
    return reports::Align::Left;
  };
  double y = 0;
  // Draws on the last page, so one must exist. Hidden columns and blank cells add nothing, but y
  // moves down even for an empty row.
  auto row_runs = [&](int row, bool bold) {
    for (int c = 0; c < grid.Cols(); ++c) {
      if (ws[c] <= 0) continue;
      const std::string& text = grid.TextMatrix(row, c);
      if (vb::Trim(text).empty()) continue;
      out.pages.back().items.push_back(chart_print::text_run(
          {xs[c] + 1, y, ws[c] - 2, line_h}, text, kBody, bold || grid.cell(row, c).bold,
          row < grid.FixedRows() ? reports::Align::Center : align(row, c)));
    }
    y += line_h;
  };
  auto new_page = [&] {
    out.pages.emplace_back();
    reports::Page& page = out.pages.back();
    y = out.setup.margin;
    double text_left = left;
    if (!options.logo_file.empty() && std::filesystem::exists(options.logo_file)) {
      page.items.push_back(reports::Picture{{left, y, 80, 40}, options.logo_file});
      text_left += 88;
    }
    // The larger bold style goes to the first heading that is not blank, as skipped ones leave the
    // flag set.
    bool first = true;
    for (const std::string& h : options.headings) {
      if (vb::Trim(h).empty()) continue;
      const double size = first ? 12 : 9;
      page.items.push_back(chart_print::text_run(
          {text_left, y, left + width - text_left, size * 1.4}, h, size, first));
      y += size * 1.5;
      first = false;
    }
    // Keeps the line below the picture, which is 40 points high, when the headings take less room.
    y = std::max(y, options.logo_file.empty() ? y : out.setup.margin + 44);
    page.items.push_back(reports::Line{left, y, left + width, y, 0.5, {}});
    y += 2;
    for (int r = 0; r < grid.FixedRows() && r < grid.Rows(); ++r) row_runs(r, true);
    page.items.push_back(reports::Line{left, y, left + width, y, 0.5, {}});
    y += 2;
  };
  // Called before the loop so that a grid without data rows still gives one page with headings.
  new_page();
  // One line above the bottom margin is kept free for the page number.
  const double bottom = out.setup.height() - out.setup.margin - line_h;
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    if (y + line_h > bottom) new_page();
    row_runs(r, false);
  }
  // The total is known only once all rows are placed, so the numbers cannot be written in
  // new_page.
  const std::size_t count = out.pages.size();
  for (std::size_t i = 0; i < count; ++i) {
    out.pages[i].items.push_back(
        chart_print::text_run({left, out.setup.height() - out.setup.margin - 10, width, 10},
                              "Página " + std::to_string(i + 1) + " de " + std::to_string(count),
                              kBody, false, reports::Align::Right));
  }
  return out;
}

void preview(reports::RenderedReport pages, const std::string& caption) {
  // The name is copied out before pages is moved from in the next call.
  const std::string file_name = pages.title.empty() ? caption : pages.title;
  grid_print::show_pages(std::move(pages), caption, file_name);
}

}  // namespace purchasing::purchase_printing
