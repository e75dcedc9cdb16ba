/*
 * Turns a chart into page items (lines, filled boxes, text runs and a logo picture) and sends the
 * page to the preview window or to a PNG file. layout_chart builds a full page with title and
 * footers, save_chart_image a page the size of the picture; both give the remaining rectangle to
 * ChartLayout, which places the legend and then draws a pie or a set of axes. Positions are in
 * points with y growing downwards. group_totals stands apart: it sums a report's records into
 * points that a chart can take.
 */
#include "core/screens/grids/chart_print.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/screens/grids/grid_print.h"
#include "platform/db/recordset.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace chart_print {

namespace {

constexpr double kChartMargin = 56.69;  // 2 cm
// Text size of the legend, value labels and footers; the legend's line spacing is derived from it,
// 8 * 1.6 = 12.8 points.
constexpr double kBody = 8;

// A default colour takes the palette entry for its index, wrapping after four, so index 4 is blue
// again like index 0. Other colours carry red in the lowest byte: 0x0000FF gives {255, 0, 0}.
reports::Rgb rgb_of(ui::Color color, int index) {
  if (color == ui::kDefaultColor) {
    static const reports::Rgb palette[] = {{0, 112, 192}, {192, 0, 0}, {0, 150, 60}, {230, 150, 0}};
    return palette[index % 4];
  }
  return {static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
          static_cast<std::uint8_t>((color >> 16) & 0xFF)};
}

std::string number(double v) { return vb::Format(db::Value(v), "#,##0.00"); }

class ChartLayout {
 public:
  ChartLayout(const ui::Chart& chart, reports::Page& page) : chart_(chart), page_(page) {}

  // Works on its own copy of the area: the legend is taken off the right side first, and the pie
  // or axes get what is left. A chart without series adds nothing to the page.
  void draw(reports::Rect area) {
    const int count = chart_.SeriesCount();
    if (count == 0) return;
    // Legend on the right: a swatch and the series name per series (per slice for a pie).
    const bool pie = chart_.ChartType() == ui::chartPie;
    const auto& first = const_cast<ui::Chart&>(chart_).Series(0);
    // As many entries as the chart's height holds.
    const int room = std::max(1, static_cast<int>(area.h / (kBody * 1.6)));
    // Entries beyond the available height are dropped from the legend only: a height of 100 holds
    // 7 lines of 12.8, so an eighth slice is still drawn but not listed.
    const int entries = std::min(room, pie ? static_cast<int>(first.points.size()) : count);
    const double legend_w = 110;
    for (int i = 0; i < entries; ++i) {
      const double y = area.y + i * kBody * 1.6;
      reports::Box swatch;
      swatch.box = {area.right() - legend_w, y + 2, kBody, kBody};
      swatch.filled = true;
      // A pie's swatch uses the slice's index, the same choice draw_pie makes, so legend and slice
      // colours agree.
      swatch.fill = pie ? rgb_of(ui::kDefaultColor, i) : rgb_of(series(i).color, i);
      page_.items.push_back(swatch);
      page_.items.push_back(
          text_run({area.right() - legend_w + kBody + 4, y, legend_w - kBody - 4, kBody * 1.5},
                   pie ? first.points[i].argument : series(i).name, kBody, false));
    }
    // Takes off the legend's 110 points and a gap of 8, so the drawing cannot run under the names.
    area.w -= legend_w + 8;
    if (pie) {
      draw_pie(area, first);
    } else {
      draw_axes(area);
    }
  }

 private:
  const ui::ChartSeries& series(int i) const { return const_cast<ui::Chart&>(chart_).Series(i); }

  void line(double x1, double y1, double x2, double y2, reports::Rgb color, double width = 0.5) {
    page_.items.push_back(reports::Line{x1, y1, x2, y2, width, color});
  }

  // A value label as the series shows it: in its display format, else as it is.
  static std::string label_of(const ui::ChartSeries& s, double value) {
    return s.label_format.empty() ? number(value) : vb::Format(db::Value(value), s.label_format);
  }

  // A slice (or a ring's segment) filled by radial strokes from `inner` to `outer`, fine enough
  // that they close up, with its edge drawn.
  void wedge(double cx, double cy, double inner, double outer, double from, double span,
             reports::Rgb fill) {
    // One step covers at most half a degree (M_PI / 360), so a quarter circle takes about 180
    // strokes; a tiny slice still gets two.
    const int steps = std::max(2, static_cast<int>(std::ceil(span / (M_PI / 360))));
    const double step = span / steps;
    // Strokes lie furthest apart at the outer edge, so the width is 1.4 times the spacing there:
    // with a radius of 100 the spacing is about 0.87 and the stroke about 1.22. A narrower stroke
    // would let gaps show.
    const double stroke = std::max(0.6, outer * step * 1.4);
    for (int k = 0; k <= steps; ++k) {
      // The angle falls with each step, which sweeps clockwise; the sine is subtracted because y
      // grows downwards.
      const double a = from - k * step;
      line(cx + inner * std::cos(a), cy - inner * std::sin(a), cx + outer * std::cos(a),
           cy - outer * std::sin(a), fill, stroke);
    }
    for (double r : {inner, outer}) {
      // A full pie has an inner radius of 0 and so no inner arc to outline.
      if (r <= 0) continue;
      for (int k = 0; k < steps; ++k) {
        const double a = from - k * step;
        const double b = a - step;
        line(cx + r * std::cos(a), cy - r * std::sin(a), cx + r * std::cos(b), cy - r * std::sin(b),
             {}, 0.5);
      }
    }
    // The two straight sides are drawn after the fill strokes, as the arcs are, so that the fill
    // does not cover the edge.
    for (double a : {from, from - span})
      line(cx + inner * std::cos(a), cy - inner * std::sin(a), cx + outer * std::cos(a),
           cy - outer * std::sin(a), {}, 0.5);
  }

  // The slices from the top, clockwise, each in the palette's colour; the series' pulled-out
  // slice stands apart along its middle, a ring leaves its hole empty, and each slice carries
  // its value label (its value in the series' format, else its share of the whole).
  void draw_pie(const reports::Rect& area, const ui::ChartSeries& s) {
    double total = 0;
    // Negative values count as zero here and again for each slice's span, so the spans still add
    // up to a full circle.
    for (const ui::ChartPoint& p : s.points) total += std::max(0.0, p.value);
    // At 0.85 of the half size, a slice pulled out by a tenth of the radius reaches 0.935 and
    // stays inside the area.
    const double radius = std::min(area.w, area.h) / 2 * 0.85;
    const double cx = area.x + area.w / 2;
    const double cy = area.y + area.h / 2;
    // The hole is held to 90 percent of the radius, so a ring keeps some thickness.
    const double hole = radius * std::clamp(s.hole_percent, 0, 90) / 100.0;
    if (total <= 0) {
      // With no positive value there are no shares to divide by, so an outlined white disc or ring
      // stands in for the slices, without labels.
      wedge(cx, cy, hole, radius, M_PI / 2, 2 * M_PI, {255, 255, 255});
      return;
    }
    double start = M_PI / 2;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      const double value = std::max(0.0, s.points[i].value);
      // For values 1 and 3 the total is 4: the first slice spans M_PI / 2, from the top to three
      // o'clock, with its middle at M_PI / 4, and the second takes the remaining three quarters.
      const double span = 2 * M_PI * value / total;
      const double mid = start - span / 2;
      const double apart = static_cast<int>(i) == s.exploded_point ? radius * 0.1 : 0;
      const double x = cx + apart * std::cos(mid);
      const double y = cy - apart * std::sin(mid);
      if (span > 0) wedge(x, y, hole, radius, start, span, rgb_of(ui::kDefaultColor, i));
      if (s.labels_visible && span > 0) {
        // Without a format the label is the share to one decimal place, so 1 out of 4 is labelled
        // as 25.0 percent; with one it is the slice's own value.
        const std::string text = s.label_format.empty()
                                     ? vb::Format(db::Value(100 * value / total), "0.0") + "%"
                                     : label_of(s, s.points[i].value);
        // Labels sit midway across a ring's band, or at 62 percent of the radius in a full pie,
        // where a slice is wide enough to hold more text.
        const double at = hole > 0 ? (hole + radius) / 2 : radius * 0.62;
        const reports::Rect box{x + at * std::cos(mid) - 45, y - at * std::sin(mid) - 6, 90, 12};
        reports::Box plate;
        // The plate's width is estimated at 4.6 points a character plus 4: five characters give
        // 27, starting 13.5 left of the box's middle, which keeps it centred behind the text.
        plate.box = {box.x + 45 - text.size() * 2.3 - 2, box.y, text.size() * 4.6 + 4, 12};
        plate.line_width = 0;
        plate.filled = true;
        page_.items.push_back(plate);
        page_.items.push_back(text_run(box, text, kBody, true, reports::Align::Center));
      }
      start -= span;
    }
  }

  void draw_axes(reports::Rect area) {
    // Both ends start at 0, so the zero line is inside the range even when the values are all
    // positive or all negative.
    double top = 0, bottom = 0;
    std::size_t points = 0;
    for (int s = 0; s < chart_.SeriesCount(); ++s) {
      for (const ui::ChartPoint& p : series(s).points) {
        top = std::max(top, p.value);
        bottom = std::min(bottom, p.value);
      }
      points = std::max(points, series(s).points.size());
    }
    if (points == 0) return;
    // The ends are equal only when no value differs from zero; a range of 1 then avoids dividing
    // by zero in the scale.
    if (top == bottom) top = bottom + 1;
    const double scale_w = 80;
    area.x += scale_w;
    area.w -= scale_w;
    area.h -= kBody * 2;  // the period labels below
    const double scale = area.h / (top - bottom);
    // With values from -20 to 80 and a height of 200 the scale is 2, and the zero line lies 40
    // points above the bottom edge.
    const double zero = area.bottom() + bottom * scale;
    line(area.x, area.y, area.x, area.bottom(), {});
    line(area.x, zero, area.right(), zero, {});
    const std::string& axis = chart_.ValueAxisFormat();
    for (double v : {top, bottom}) {
      const double y = zero - v * scale;
      page_.items.push_back(text_run({area.x - scale_w, y - 6, scale_w - 4, 12},
                                     axis.empty() ? number(v) : vb::Format(db::Value(v), axis),
                                     kBody, false, reports::Align::Right));
    }
    const double slot = area.w / static_cast<double>(points);
    const ui::ChartSeries& longest = series(0);
    // Up to 23 points each get a label; 30 points give a step of 2 and so 15 labels, each box
    // being two slots wide.
    const std::size_t every = std::max<std::size_t>(1, points / 12);  // labels that fit
    for (std::size_t i = 0; i < longest.points.size(); i += every) {
      page_.items.push_back(
          text_run({area.x + slot * i, area.bottom() + 2, slot * every, kBody * 1.5},
                   longest.points[i].argument, kBody - 1, false, reports::Align::Center));
    }
    const int count = chart_.SeriesCount();
    for (int s = 0; s < count; ++s) {
      const ui::ChartSeries& ser = series(s);
      const reports::Rgb color = rgb_of(ser.color, s);
      for (std::size_t i = 0; i < ser.points.size(); ++i) {
        const double y = zero - ser.points[i].value * scale;
        const double x0 = area.x + slot * static_cast<double>(i);
        if (chart_.ChartType() == ui::chartBar) {
          // The series share 80 percent of a slot, with a tenth left free on either side: a slot
          // of 50 with two series gives bars 20 wide, starting at 5 and 25.
          const double w = slot * 0.8 / count;
          reports::Box bar;
          // The box starts at the higher of the value and the zero line, so a negative value hangs
          // below zero with a positive height.
          bar.box = {x0 + slot * 0.1 + w * s, std::min(y, zero), w, std::abs(zero - y)};
          bar.line_width = 0;
          bar.filled = true;
          bar.fill = color;
          page_.items.push_back(bar);
          // Bars are labelled only when the series has a format of its own; unlike a pie, they
          // have no fallback label.
          if (ser.labels_visible && !ser.label_format.empty())
            page_.items.push_back(text_run({bar.box.x - 30, std::min(y, zero) - 12, w + 60, 11},
                                           label_of(ser, ser.points[i].value), kBody - 1, false,
                                           reports::Align::Center));
          continue;
        }
        if (i > 0) {
          // The middle of the previous slot: (i - 1) + 0.5 slots from the left, so lines join the
          // points at slot centres.
          const double px = area.x + slot * (static_cast<double>(i) - 0.5);
          const double py = zero - ser.points[i - 1].value * scale;
          line(px, py, x0 + slot / 2, y, color, 1.5);
        }
        if (chart_.ChartType() == ui::chartArea) line(x0 + slot / 2, y, x0 + slot / 2, zero, color);
      }
    }
  }

  // Both members are references, so the chart and page must outlive this object; the callers use
  // it as a temporary within one statement.
  const ui::Chart& chart_;
  reports::Page& page_;
};

}  // namespace

reports::TextRun text_run(reports::Rect box, std::string text, double size, bool bold,
                          reports::Align align) {
  reports::TextRun r;
  r.box = box;
  r.text = std::move(text);
  r.font.size = size;
  r.font.bold = bold;
  r.align = align;
  return r;
}

// Works down the page with y: title, subtitles, then the chart, while the footers are placed from
// the bottom edge. The orientation is set before the page width is read, since the positions below
// are built on that width.
reports::RenderedReport layout_chart(const ui::Chart& chart, const ChartPage& options) {
  reports::RenderedReport out;
  out.title = options.title;
  out.setup.landscape = options.landscape;
  out.setup.margin = kChartMargin;
  out.pages.emplace_back();
  reports::Page& page = out.pages.back();
  const double left = kChartMargin;
  const double width = out.setup.width() - 2 * kChartMargin;
  double y = kChartMargin;
  // A path that leads to no file leaves the logo out without an error. The title is centred on the
  // full width whether or not there is a logo.
  if (!options.logo_file.empty() && std::filesystem::exists(options.logo_file)) {
    page.items.push_back(reports::Picture{{left, y, 90, 40}, options.logo_file});
  }
  page.items.push_back(
      text_run({left, y, width, 20}, options.title, 14, true, reports::Align::Center));
  y += 24;
  for (const std::string& sub : options.subtitles) {
    if (vb::Trim(sub).empty()) continue;
    page.items.push_back(text_run({left, y, width, 14}, sub, 10, false, reports::Align::Center));
    y += 16;
  }
  // The chart starts at least 48 points below the margin, clear of the 40-point logo. The title
  // and one subtitle reach only 40 and are moved down to 48; two subtitles reach 56 and stay.
  y = std::max(y, kChartMargin + 48);
  // The chart keeps the screen's proportion (4:3) at the zoom asked, centred across the page.
  const double zoom = std::clamp(options.zoom, 10, 100) / 100.0;
  const double w = width * zoom;
  // On a wide page the 4:3 height could run into the footers, so it is cut to the space left; the
  // 24 points kept free end 10 above the footer's line.
  const double h = std::min(w * 0.75, out.setup.height() - y - kChartMargin - 24);
  const reports::Rect area{left + (width - w) / 2, y, w, h};
  if (!chart.Title().empty()) {
    page.items.push_back(
        text_run({area.x, area.y, area.w, 14}, chart.Title(), 10, true, reports::Align::Center));
  }
  // The 18 points for the chart's own title are taken off even when it has none, so the drawing
  // starts at the same height.
  ChartLayout(chart, page).draw({area.x, area.y + 18, area.w, area.h - 18});
  const double foot = out.setup.height() - kChartMargin - 12;
  page.items.push_back(reports::Line{left, foot - 2, left + width, foot - 2, 0.5, {}});
  page.items.push_back(text_run({left, foot, width / 2, 12}, options.left_footer, kBody, false));
  page.items.push_back(text_run({left + width / 2, foot, width / 2, 12}, options.right_footer,
                                kBody, false, reports::Align::Right));
  return out;
}

void save_chart_image(const ui::Chart& chart, const std::string& path, int width, int height) {
  reports::RenderedReport out;
  out.title = chart.Title();
  out.setup.margin = 0;
  // One point a pixel: the chart fills the picture within a thin border.
  out.setup.paper_width = std::max(width, 1);
  out.setup.paper_height = std::max(height, 1);
  out.pages.emplace_back();
  reports::Page& page = out.pages.back();
  const double border = 8;
  reports::Rect area{border, border, out.setup.width() - 2 * border,
                     out.setup.height() - 2 * border};
  if (!chart.Title().empty()) {
    page.items.push_back(
        text_run({area.x, area.y, area.w, 14}, chart.Title(), 10, true, reports::Align::Center));
    area.y += 18;
    area.h -= 18;
  }
  ChartLayout(chart, page).draw(area);
  reports::write_png(out, path, width, height);
}

void print_chart(const ui::Chart& chart, const ChartPage& page, const std::string& caption) {
  // The report's title falls back to this caption when the page has none.
  const std::string shown = caption.empty() ? page.title + " - PREVIEW" : caption;
  grid_print::show_pages(layout_chart(chart, page), shown, page.title.empty() ? shown : page.title);
}

void PrintChart(const ui::Chart& chart, int zoom, int orientation, const std::string& title,
                const std::string& logo_file, const std::string& left_footer,
                const std::string& right_footer, const std::string& subtitle,
                const std::string& subtitle_2) {
  ChartPage page;
  page.title = title;
  page.zoom = zoom;
  // Any orientation other than 2 prints as portrait.
  page.landscape = orientation == 2;
  page.logo_file = vb::Trim(logo_file);
  page.left_footer = left_footer;
  page.right_footer = right_footer;
  page.subtitles = {subtitle, subtitle_2};
  print_chart(chart, page);
}

namespace {

// "{Table.column}" as the report's statement names its column: "table.column".
std::string column_of(const std::string& braced) {
  // "{OS_Interna.Total}" becomes "os_interna.total" in double quotes: one identifier with a dot in
  // it, not a table and a column. Quoted names match exactly, so the lower-casing has to agree
  // with the names in the report's statement.
  std::string inner = vb::LCase(vb::Trim(braced));
  if (inner.size() > 2 && inner.front() == '{' && inner.back() == '}')
    inner = inner.substr(1, inner.size() - 2);
  // The name is joined into SQL text, so a double quote inside it would end the identifier early;
  // such a name, or one without a dot, raises error 20516.
  if (inner.find('"') != std::string::npos || inner.find('.') == std::string::npos)
    throw vb::RuntimeError(20516, "Campo inválido para o gráfico: " + braced);
  return "\"" + inner + "\"";
}

}  // namespace

// Wraps the report's own statement as a sub-select and passes its parameters on unchanged, so the
// report's selection applies to the totals too.
std::vector<ui::ChartPoint> group_totals(reports::Report& report, const std::string& label,
                                         const std::string& value, const std::string& no_label) {
  const reports::ReportQuery q = report.BuildQuery();
  const std::string l = column_of(label), v = column_of(value);
  db::Recordset rs = report.connection()->open(
      "SELECT " + l + " AS label, SUM(" + v + ") AS total FROM (" + q.sql + ") AS q GROUP BY " + l +
          " ORDER BY " + l + " NULLS FIRST",
      q.params);
  std::vector<ui::ChartPoint> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value name = rs.Fields("label").Value();
    const std::string text = name.is_null() ? no_label : vb::Trim(name.text_or_empty());
    const db::Value total = rs.Fields("total").Value();
    // A label that is blank after trimming is also named no_label, and a group whose values are
    // all NULL has a NULL sum, which counts as 0.
    out.push_back({text.empty() ? no_label : text, total.is_null() ? 0 : total.to_double()});
  }
  return out;
}

}  // namespace chart_print
