/*
 * Holds what a chart shows (series of points, constant lines, titles and style) and reports each
 * change made through its setters to the control base with the kind of property touched. Points
 * are added by series index, or written straight into the series that AddSeries or Series returns.
 * Such direct writes are not reported, so Refresh must follow them.
 */
#include "platform/ui/chart.h"

#include <utility>

#include "platform/vb/error.h"

namespace ui {

// The comparison is strict, so the first of equal values wins: 3, 7, 7 gives 1.
int largest_point(const ChartSeries& series) {
  int found = 0;
  double best = 0;
  for (size_t i = 0; i < series.points.size(); ++i)
    if (series.points[i].value > best) {
      best = series.points[i].value;
      found = static_cast<int>(i);
    }
  return series.points.empty() ? -1 : found;
}

Chart::Chart(Form* form, std::string name) : Control(form, std::move(name), ControlKind::Chart) {}

void Chart::SetTitle(std::string title) {
  title_ = std::move(title);
  changed(Prop::Caption);
}

void Chart::SetSubtitle(std::string subtitle) {
  subtitle_ = std::move(subtitle);
  changed(Prop::Caption);
}

void Chart::SetValueAxisFormat(std::string format) {
  value_axis_format_ = std::move(format);
  changed(Prop::Style);
}

void Chart::SetChartType(int type) {
  chart_type_ = type;
  changed(Prop::Style);
}

void Chart::SetShowLegend(bool show) {
  show_legend_ = show;
  changed(Prop::Style);
}

void Chart::SetLegendAtBottom(bool bottom) {
  legend_at_bottom_ = bottom;
  changed(Prop::Style);
}

void Chart::SetLegendFontSize(int points) {
  legend_font_size_ = points;
  changed(Prop::Style);
}

// The reference leads into the vector: a later AddSeries may move the series, and ClearSeries
// destroys it.
ChartSeries& Chart::AddSeries(std::string name) {
  series_.push_back(ChartSeries{std::move(name), kDefaultColor, {}});
  changed(Prop::Items);
  return series_.back();
}

ChartSeries& Chart::Series(int index) {
  // Shares the range check of the const version; casting const away is allowed because this object
  // is not const.
  return const_cast<ChartSeries&>(std::as_const(*this).Series(index));
}

const ChartSeries& Chart::Series(int index) const {
  if (index < 0 || index >= SeriesCount()) {
    throw vb::RuntimeError(vb::kSubscriptOutOfRange, "Subscript out of range");
  }
  return series_[index];
}

void Chart::AddPoint(int series, std::string argument, double value) {
  // A bad index throws before anything is added or reported.
  Series(series).points.push_back({std::move(argument), value});
  changed(Prop::Items);
}

void Chart::AddRangePoint(int series, std::string argument, double start, double end) {
  // ChartPoint declares value before start, so the end comes first here.
  Series(series).points.push_back({std::move(argument), end, start});
  changed(Prop::Items);
}

void Chart::AddConstantLine(std::string name, double value) {
  constant_lines_.push_back({std::move(name), value});
  changed(Prop::Items);
}

void Chart::ClearConstantLines() {
  constant_lines_.clear();
  changed(Prop::Items);
}

void Chart::SetArgumentAxisTitle(std::string title) {
  argument_axis_title_ = std::move(title);
  changed(Prop::Caption);
}

void Chart::SetValueAxisTitle(std::string title) {
  value_axis_title_ = std::move(title);
  changed(Prop::Caption);
}

void Chart::ClearSeries() {
  series_.clear();
  changed(Prop::Items);
}

}  // namespace ui
