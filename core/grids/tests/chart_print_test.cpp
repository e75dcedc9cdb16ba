// Chart printing of pies: the slices are filled, a ring leaves its hole empty, the series'
// pulled-out slice stands apart from the centre, and the value labels show the amounts in the
// series' format.
#include "core/screens/grids/chart_print.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/form.h"

namespace voq::test {
namespace {

struct Pie {
  ui::Form form{"frmChartPrintTest"};
  ui::Chart chart{&form, "chartTest"};
  Pie(int hole, int exploded) {
    chart.SetChartType(ui::chartPie);
    chart.AddSeries("Grafico");
    chart.AddPoint(0, "ALUGUEL", 42);
    chart.AddPoint(0, "ENERGIA", 120.5);
    chart.AddPoint(0, "ÁGUA", 17.25);
    ui::ChartSeries& s = chart.Series(0);
    s.label_format = "Currency";
    s.hole_percent = hole;
    s.exploded_point = exploded;
  }
};

// The strokes that fill the slice of palette colour `rgb`, and the pie's centre and radius.
struct Strokes {
  std::vector<reports::Line> lines;
  double cx = 0, cy = 0, radius = 0;
};

Strokes slice(const reports::RenderedReport& pages, reports::Rgb rgb) {
  Strokes out;
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const reports::PageItem& item : pages.pages.front().items) {
    const auto* line = std::get_if<reports::Line>(&item);
    if (!line || line->width <= 0.55) continue;  // the fill, not the edges
    for (double x : {line->x1, line->x2}) left = std::min(left, x), right = std::max(right, x);
    for (double y : {line->y1, line->y2}) top = std::min(top, y), bottom = std::max(bottom, y);
    if (line->color.r == rgb.r && line->color.g == rgb.g && line->color.b == rgb.b)
      out.lines.push_back(*line);
  }
  out.cx = (left + right) / 2;
  out.cy = (top + bottom) / 2;
  out.radius = (right - left) / 2;
  return out;
}

double nearest(const Strokes& s) {
  double best = 1e9;
  for (const reports::Line& l : s.lines)
    best = std::min(best, std::hypot(l.x1 - s.cx, l.y1 - s.cy));
  return best;
}

bool has_text(const reports::RenderedReport& pages, const std::string& text) {
  for (const reports::PageItem& item : pages.pages.front().items)
    if (const auto* run = std::get_if<reports::TextRun>(&item); run && run->text == text)
      return true;
  return false;
}

// Where the strokes of a full slice start: its own centre.
std::pair<double, double> apex(const Strokes& s) { return {s.lines[0].x1, s.lines[0].y1}; }

TEST(ChartPrintTest, APieFillsItsSlicesPullsOneOutAndLabelsTheAmounts) {
  constexpr reports::Rgb kFirst{0, 112, 192}, kSecond{192, 0, 0}, kThird{0, 150, 60};
  const reports::RenderedReport pie = chart_print::layout_chart(Pie(0, 1).chart, {});
  const Strokes first = slice(pie, kFirst), second = slice(pie, kSecond),
                third = slice(pie, kThird);
  ASSERT_FALSE(first.lines.empty());
  ASSERT_FALSE(second.lines.empty());
  ASSERT_FALSE(third.lines.empty());
  // The slices in place run from one centre; the pulled-out one from a point apart from it.
  const auto [cx, cy] = apex(first);
  EXPECT_LT(std::hypot(apex(third).first - cx, apex(third).second - cy), 0.01);
  EXPECT_GT(std::hypot(apex(second).first - cx, apex(second).second - cy), 5.0);
  for (const char* amount : {"R$ 42,00", "R$ 120,50", "R$ 17,25"})
    EXPECT_TRUE(has_text(pie, amount)) << amount;

  const reports::RenderedReport ring = chart_print::layout_chart(Pie(60, -1).chart, {});
  const Strokes of_ring = slice(ring, kFirst);
  ASSERT_FALSE(of_ring.lines.empty());
  EXPECT_NEAR(nearest(of_ring), of_ring.radius * 0.6, of_ring.radius * 0.05);
}

}  // namespace
}  // namespace voq::test
