// Chart: series of points (an argument text and a value) drawn as bars, lines or pies.
#pragma once

#include <vector>

#include "platform/ui/control.h"

namespace ui {

constexpr int chartBar = 0;
constexpr int chartLine = 1;
constexpr int chartPie = 2;
constexpr int chartArea = 3;

struct ChartPoint {
  std::string argument;
  double value = 0;
};

struct ChartSeries {
  std::string name;
  Color color = kDefaultColor;
  std::vector<ChartPoint> points;
};

class Chart : public Control {
 public:
  Chart(Form* form, std::string name);

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title);
  int ChartType() const { return chart_type_; }
  void SetChartType(int type);
  bool ShowLegend() const { return show_legend_; }
  void SetShowLegend(bool show);

  ChartSeries& AddSeries(std::string name);
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  ChartSeries& Series(int index);  // from 0; run-time error 9 when out of range
  void AddPoint(int series, std::string argument, double value);
  void ClearSeries();
  // The renderer redraws after the series were filled.
  void Refresh() { changed(Prop::Items); }

  bool focusable() const override { return false; }

 private:
  std::string title_;
  int chart_type_ = chartBar;
  bool show_legend_ = true;
  std::vector<ChartSeries> series_;
};

}  // namespace ui
