// Chart: series of points (an argument text and a value) drawn as bars, lines or pies, or as
// bars that run from a start value to the point's value, one row a point (a time chart), with
// constant lines across the value axis and titles on the two axes.
#pragma once

#include <vector>

#include "platform/ui/control.h"

namespace ui {

constexpr int chartBar = 0;
constexpr int chartLine = 1;
constexpr int chartPie = 2;
constexpr int chartArea = 3;
constexpr int chartRangeBar = 4;

struct ChartPoint {
  std::string argument;
  double value = 0;
  double start = 0;  // where the bar of a range chart begins
};

struct ChartConstantLine {
  std::string name;
  double value = 0;
};

struct ChartSeries {
  std::string name;
  Color color = kDefaultColor;
  std::vector<ChartPoint> points;
  // How this series is drawn (chartBar, chartLine, chartArea) when it differs from the chart's
  // type, as in bars with a line over them; -1 follows the chart.
  int type = -1;
  // The value labels over the points: shown or not, and their display format ("Currency",
  // "Standard"; empty shows the value as it is).
  bool labels_visible = true;
  std::string label_format;
  // The slice of a pie drawn apart from the others; -1 for none.
  int exploded_point = -1;
  // The hole in the middle of a pie, in percent of its radius: 0 a full pie, above it a ring.
  int hole_percent = 0;
};

// The first point of the greatest value, scanning from a maximum of 0 (the first point when
// none is above it); -1 for a series without points. The slice a pie pulls out.
int largest_point(const ChartSeries& series);

class Chart : public Control {
 public:
  Chart(Form* form, std::string name);

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title);
  // A second, smaller title under the first; none when empty.
  const std::string& Subtitle() const { return subtitle_; }
  void SetSubtitle(std::string subtitle);
  // The display format of the value axis ("Currency", "Standard"; empty as it is).
  const std::string& ValueAxisFormat() const { return value_axis_format_; }
  void SetValueAxisFormat(std::string format);
  int ChartType() const { return chart_type_; }
  void SetChartType(int type);
  bool ShowLegend() const { return show_legend_; }
  void SetShowLegend(bool show);
  // Where the legend stands: at the right (the default) or in rows under the plot.
  bool LegendAtBottom() const { return legend_at_bottom_; }
  void SetLegendAtBottom(bool bottom);
  // The legend's font size in points; 0 for the chart's own.
  int LegendFontSize() const { return legend_font_size_; }
  void SetLegendFontSize(int points);

  ChartSeries& AddSeries(std::string name);
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  ChartSeries& Series(int index);  // from 0; run-time error 9 when out of range
  const ChartSeries& Series(int index) const;
  void AddPoint(int series, std::string argument, double value);
  // A point whose bar runs from `start` to `end`.
  void AddRangePoint(int series, std::string argument, double start, double end);
  void ClearSeries();

  const std::vector<ChartConstantLine>& ConstantLines() const { return constant_lines_; }
  void AddConstantLine(std::string name, double value);
  void ClearConstantLines();
  // The axes' titles; an empty title is not shown.
  const std::string& ArgumentAxisTitle() const { return argument_axis_title_; }
  void SetArgumentAxisTitle(std::string title);
  const std::string& ValueAxisTitle() const { return value_axis_title_; }
  void SetValueAxisTitle(std::string title);
  // The renderer redraws after the series were filled.
  void Refresh() { changed(Prop::Items); }

  bool focusable() const override { return false; }

 private:
  std::string title_;
  std::string subtitle_;
  std::string value_axis_format_;
  int chart_type_ = chartBar;
  bool show_legend_ = true;
  bool legend_at_bottom_ = false;
  int legend_font_size_ = 0;
  std::vector<ChartSeries> series_;
  std::vector<ChartConstantLine> constant_lines_;
  std::string argument_axis_title_, value_axis_title_;
};

}  // namespace ui
