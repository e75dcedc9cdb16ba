// Chart printing: a chart laid out on one page, as drawn on the screen (bars, lines, areas or
// a pie with its legend), under a title and optional subtitles and logo, with two footers, and
// shown in the report preview window, from where it prints, exports and mails like any report.
// Every chart screen prints through it.
#pragma once

#include <string>
#include <vector>

#include "platform/reports/page.h"
#include "platform/reports/report.h"
#include "platform/ui/chart.h"

namespace chart_print {

struct ChartPage {
  std::string title;  // in a sans-serif font above the chart; none when empty
  bool landscape = false;
  int zoom = 100;  // percent of the chart's printable width
  std::string logo_file;
  std::string left_footer;
  std::string right_footer;
  std::vector<std::string> subtitles;  // empty ones are left out
};

// A text run of a laid-out page in its box, at its size and weight.
reports::TextRun text_run(reports::Rect box, std::string text, double size, bool bold,
                          reports::Align align = reports::Align::Left);

// One page: title, subtitles, the logo when its file exists, the chart centred within margins
// of 2 cm and the footers.
reports::RenderedReport layout_chart(const ui::Chart& chart, const ChartPage& page);

// The chart alone, as drawn on the screen, saved as a PNG picture of `width` × `height` pixels;
// raises vb::RuntimeError 75 when the file cannot be written.
void save_chart_image(const ui::Chart& chart, const std::string& path, int width, int height);

// Lays the chart out and shows it in the report preview window under `caption` (the title
// followed by " - PREVIEW" when empty).
void print_chart(const ui::Chart& chart, const ChartPage& page, const std::string& caption = {});

// The chart print as the chart screens call it: `zoom` percent of the chart's size,
// orientation 1 portrait and 2 landscape, a blank logo file draws no logo, empty subtitles are
// left out.
void PrintChart(const ui::Chart& chart, int zoom, int orientation, const std::string& title,
                const std::string& logo_file, const std::string& left_footer,
                const std::string& right_footer, const std::string& subtitle,
                const std::string& subtitle_2);

// One point per distinct value of `label` among the records the prepared report selects (its
// template's tables and joins, its caller's selection), its value the sum of `value` over
// them, in the order of the labels; a record without a label counts under `no_label`. Both
// are braced fields the report reads, as "{OS_Interna.osin_tempo_total_parada}".
std::vector<ui::ChartPoint> group_totals(reports::Report& report, const std::string& label,
                                         const std::string& value, const std::string& no_label);

}  // namespace chart_print
