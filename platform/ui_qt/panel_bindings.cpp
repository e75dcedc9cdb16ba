/*
 * Draws charts with QPainter and fills the task panel and the field chooser with Qt widgets, all
 * from their ui models. The chart keeps no copy of its data: a refresh just asks for a repaint.
 * The task panel marks itself stale and rebuilds its labels later, while the chooser reads its
 * columns again at each press. Clicks on a task link or a hidden column go back to the model
 * through act().
 */
#include "platform/ui_qt/panel_bindings.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/db/value.h"
#include "platform/ui/chart.h"
#include "platform/ui/field_chooser.h"
#include "platform/ui/image_list.h"
#include "platform/ui/report_column.h"
#include "platform/ui/task_panel.h"
#include "platform/ui_qt/basic_bindings.h"
#include "platform/ui_qt/pictures.h"
#include "platform/ui_qt/qt_convert.h"
#include "platform/vb/format.h"

namespace ui_qt {
namespace {

// A valid colour of the series wins; otherwise the index picks from the palette and wraps after
// six, so index 6 gets the first colour again. The index must not be negative.
QColor series_color(const ui::ChartSeries& series, int index) {
  if (QColor c = to_q_color(series.color); c.isValid()) return c;
  static const QColor palette[] = {QColor(0x4F, 0x81, 0xBD), QColor(0xC0, 0x50, 0x4D),
                                   QColor(0x9B, 0xBB, 0x59), QColor(0x80, 0x64, 0xA2),
                                   QColor(0x4B, 0xAC, 0xC6), QColor(0xF7, 0x96, 0x46)};
  return palette[index % 6];
}

// Slices run clockwise from twelve o'clock, and negative values count as zero. With values 1 and 3
// the total is 4, so the first slice spans 90 degrees, from 90 down to 0, with its middle at 45.
// Labels are collected on the way and drawn last, so that no later slice covers them.
void draw_pie(QPainter& p, const QRect& area, const ui::ChartSeries& series, const QColor& hole,
              const QColor& text) {
  double total = 0;
  for (const ui::ChartPoint& point : series.points) total += std::max(0.0, point.value);
  if (total <= 0) return;
  // Room around the circle for the pulled-out slice.
  const int side = static_cast<int>(std::min(area.width(), area.height()) * 0.85);
  // In a square of 200 pixels the circle is 170 wide, which leaves 15 on each side; a pulled-out
  // slice moves by a tenth of the radius, 8.5, and still fits.
  const QRectF circle(area.center().x() - side / 2.0, area.center().y() - side / 2.0, side, side);
  const double radius = side / 2.0;
  // The hole is a percentage of the radius, held to 90 so that a ring remains.
  const double inner = radius * std::clamp(series.hole_percent, 0, 90) / 100.0;
  double start = 90.0;
  std::vector<std::pair<QPointF, QString>> labels;
  for (size_t i = 0; i < series.points.size(); ++i) {
    const double value = std::max(0.0, series.points[i].value);
    const double span = 360.0 * value / total;
    const double mid = (start - span / 2) * M_PI / 180;
    const double apart = static_cast<int>(i) == series.exploded_point ? radius * 0.1 : 0;
    // The sine is negated because y grows downwards on the device while the angles run
    // counterclockwise.
    const QPointF shift(apart * std::cos(mid), -apart * std::sin(mid));
    // A fresh series is passed in place of the real one: its colour would be the same for all
    // slices, whereas the index sets them apart.
    p.setBrush(series_color(ui::ChartSeries{}, static_cast<int>(i)));
    // Qt takes sixteenths of a degree, counterclockwise when positive, hence the negative span.
    p.drawPie(circle.translated(shift), static_cast<int>(start * 16), static_cast<int>(-span * 16));
    // The ring is a full slice with its centre painted over in the background colour. The hole
    // moves with the slice, so a pulled-out one keeps its shape.
    if (inner > 0) {
      p.save();
      p.setPen(Qt::NoPen);
      p.setBrush(hole);
      p.drawEllipse(circle.center() + shift, inner, inner);
      p.restore();
    }
    if (series.labels_visible && span > 0) {
      // Halfway across the ring, or at 62 % of the radius in a full pie: a radius of 100 with a
      // hole of 50 puts the label at 75.
      const double at = inner > 0 ? (inner + radius) / 2 : radius * 0.62;
      // Without a format the label is the share of the total, so 1 of 4 reads as 25 percent; with
      // one it is the point's raw value.
      const QString label =
          series.label_format.empty()
              ? to_q(vb::Format(db::Value(100 * value / total), "0.0") + "%")
              : to_q(vb::Format(db::Value(series.points[i].value), series.label_format));
      labels.emplace_back(
          circle.center() + shift + QPointF(at * std::cos(mid), -at * std::sin(mid)), label);
    }
    start -= span;
  }
  p.setPen(text);
  const QFontMetrics fm = p.fontMetrics();
  for (const auto& [at, label] : labels) {
    const QRectF box(at.x() - fm.horizontalAdvance(label) / 2.0 - 2, at.y() - fm.height() / 2.0,
                     fm.horizontalAdvance(label) + 4, fm.height());
    // The background behind the text keeps it readable on any slice colour and across slice edges.
    p.fillRect(box, hole);
    p.drawText(box, Qt::AlignCenter, label);
  }
}

// A time chart: one row per point of every series in turn, its argument on the left and a bar
// from its start to its value; constant lines cross the value axis, ticks run below it.
void draw_range_bars(QPainter& p, QRect area, const ui::Chart& chart, const QFontMetrics& fm,
                     const QColor& text) {
  const ui::Chart& c = chart;
  struct Bar {
    // Points into the series' own list, which must stay unchanged until the last bar is drawn.
    const ui::ChartPoint* point;
    QColor color;
  };
  std::vector<Bar> bars;
  // Starting at 0 fixes the left end of the axis at zero. Constant lines raise the top too, so
  // that a line beyond the longest bar still falls inside the plot.
  double top = 0;
  int label_width = 0;
  for (int s = 0; s < c.SeriesCount(); ++s) {
    for (const ui::ChartPoint& point : c.Series(s).points) {
      bars.push_back({&point, series_color(c.Series(s), s)});
      top = std::max({top, point.value, point.start});
      label_width = std::max(label_width, fm.horizontalAdvance(to_q(point.argument)));
    }
  }
  for (const ui::ChartConstantLine& line : chart.ConstantLines()) top = std::max(top, line.value);
  const int line = fm.height();
  if (!chart.ArgumentAxisTitle().empty()) {
    p.save();
    // After the turn by -90 degrees the text runs upwards, and the rectangle above the new origin
    // lands in the strip of one line height at the area's left edge.
    p.translate(area.left() + line, area.center().y());
    p.rotate(-90);
    p.drawText(QRect(-area.height() / 2, -line, area.height(), line), Qt::AlignCenter,
               to_q(chart.ArgumentAxisTitle()));
    p.restore();
    area.setLeft(area.left() + line + 6);
  }
  if (!chart.ValueAxisTitle().empty()) {
    p.drawText(QRect(area.left(), area.bottom() - line, area.width(), line), Qt::AlignCenter,
               to_q(chart.ValueAxisTitle()));
    area.setBottom(area.bottom() - line - 2);
  }
  // Leaves the widest argument plus 8 pixels on the left, a text line above for the names of
  // constant lines and one below for the tick numbers.
  const QRect plot(area.left() + label_width + 8, area.top() + line + 2,
                   area.width() - label_width - 16, area.height() - 2 * line - 6);
  // The test for no bars also protects the row height below, which divides by their number.
  if (bars.empty() || plot.width() < 10 || plot.height() < 10) return;
  // x_of() divides by the top, so it must be above zero.
  if (top <= 0) top = 1;
  // Aims at six steps or fewer of a whole number each, then rounds the top up to a full step: a
  // top of 45 gives ceil(7.5) = 8 and an axis that ends at 48.
  const double step = std::max(1.0, std::ceil(top / 6));
  top = std::ceil(top / step) * step;
  const auto x_of = [&](double v) { return plot.left() + plot.width() * v / top; };
  p.setPen(QPen(text, 1));
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  p.drawLine(plot.topLeft(), plot.bottomLeft());
  // The half step of slack lets the last tick in despite rounding, without adding one beyond the
  // top.
  for (double v = 0; v <= top + step / 2; v += step) {
    const int x = static_cast<int>(x_of(v));
    p.drawLine(x, plot.bottom(), x, plot.bottom() + 3);
    p.drawText(QRect(x - 30, plot.bottom() + 3, 60, line), Qt::AlignHCenter | Qt::AlignTop,
               QString::number(v));
  }
  // Rows share the height but grow to two text lines at most: five bars in 300 pixels would get 60
  // each, and with a line of 16 they get 32.
  const double row = std::min(static_cast<double>(plot.height()) / bars.size(), 2.0 * line);
  for (size_t i = 0; i < bars.size(); ++i) {
    const double y = plot.top() + row * static_cast<double>(i);
    const ui::ChartPoint& point = *bars[i].point;
    p.drawText(QRect(area.left(), static_cast<int>(y), label_width, static_cast<int>(row)),
               Qt::AlignRight | Qt::AlignVCenter, to_q(point.argument));
    // Sorting the two ends lets a bar whose value lies before its start draw as well; the minimum
    // width of one pixel below keeps a bar of zero length visible.
    const double x0 = x_of(std::min(point.start, point.value));
    const double x1 = x_of(std::max(point.start, point.value));
    p.fillRect(QRectF(x0, y + row * 0.15, std::max(1.0, x1 - x0), row * 0.7), bars[i].color);
  }
  for (const ui::ChartConstantLine& constant : chart.ConstantLines()) {
    const int x = static_cast<int>(x_of(constant.value));
    p.setPen(QPen(text, 1, Qt::DashLine));
    p.drawLine(x, plot.top(), x, plot.bottom());
    p.drawText(QRect(x + 3, plot.top() - line - 2, 200, line), Qt::AlignLeft | Qt::AlignVCenter,
               to_q(constant.name));
  }
}

}  // namespace

// --- Chart ---------------------------------------------------------------------------------

void ChartWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), palette().base());
  // The chart is held by plain reference, so the binding is checked before the first read of it.
  // When it is gone or detached only the background is painted.
  if (binding_.isNull() || !binding_->attached()) return;
  // Title, subtitle and legend each cut their part off this rectangle; the plot gets what is left,
  // so their order matters.
  QRect area = rect().adjusted(8, 8, -8, -8);
  if (!chart_.Title().empty()) {
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(area, Qt::AlignTop | Qt::AlignHCenter, to_q(chart_.Title()));
    p.setFont(font());
    area.setTop(area.top() + fontMetrics().height() + 4);
  }
  if (!chart_.Subtitle().empty()) {
    QFont small = font();
    // A font sized in pixels reports -1 points here; the floor of 6 covers that case as well as
    // very small fonts.
    small.setPointSizeF(std::max(6.0, font().pointSizeF() - 1));
    p.setFont(small);
    p.drawText(area, Qt::AlignTop | Qt::AlignHCenter, to_q(chart_.Subtitle()));
    p.setFont(font());
    area.setTop(area.top() + QFontMetrics(small).height() + 4);
  }
  const int count = chart_.SeriesCount();
  if (chart_.ShowLegend() && count > 0) {
    QFont legend_font = font();
    if (chart_.LegendFontSize() > 0) legend_font.setPointSize(chart_.LegendFontSize());
    const QFontMetrics fm(legend_font);
    p.setFont(legend_font);
    const int line = fm.height();
    if (chart_.LegendAtBottom()) {
      // Entries side by side in rows under the plot, as many rows as they need.
      std::vector<QRect> places;
      // Places are laid out from y = 0, as the top of the legend is known only once the rows are
      // counted. An entry wider than the area stays on the row it starts rather than leaving an
      // empty row before it.
      int x = area.left(), row = 0;
      for (int s = 0; s < count; ++s) {
        const int width = line + fm.horizontalAdvance(to_q(chart_.Series(s).name)) + 12;
        if (x + width > area.right() && x > area.left()) {
          x = area.left();
          ++row;
        }
        places.emplace_back(x, row * line, width, line);
        x += width;
      }
      // Two rows of 16 pixels start 32 above the bottom edge.
      const int top = area.bottom() - (row + 1) * line;
      for (int s = 0; s < count; ++s) {
        const QRect at = places[s].translated(0, top);
        const QRect swatch(at.left(), at.top() + 2, line - 4, line - 4);
        p.fillRect(swatch, series_color(chart_.Series(s), s));
        p.drawText(QRect(swatch.right() + 4, at.top(), at.width() - line, line),
                   Qt::AlignLeft | Qt::AlignVCenter, to_q(chart_.Series(s).name));
      }
      area.setBottom(top - 6);
    } else {
      // The legend column reserves at least 100 pixels for the names, and more when one is longer.
      int text_width = 100;
      for (int s = 0; s < count; ++s)
        text_width = std::max(text_width, fm.horizontalAdvance(to_q(chart_.Series(s).name)));
      const int width = text_width + line + 4;
      QRect legend(area.right() - width, area.top(), width, line * count);
      for (int s = 0; s < count; ++s) {
        const ui::ChartSeries& series = chart_.Series(s);
        const QRect swatch(legend.left(), legend.top() + s * line + 2, line - 4, line - 4);
        p.fillRect(swatch, series_color(series, s));
        p.drawText(QRect(swatch.right() + 4, legend.top() + s * line, text_width, line),
                   Qt::AlignLeft | Qt::AlignVCenter, to_q(series.name));
      }
      area.setRight(legend.left() - 8);
    }
    p.setFont(font());
  }
  if (count == 0 || area.width() < 10 || area.height() < 10) return;
  // Pie and time charts go by the chart's own type and return here, so a type set on a series
  // counts only in the drawing below. A pie shows the first series alone.
  if (chart_.ChartType() == ui::chartPie) {
    draw_pie(p, area, chart_.Series(0), palette().base().color(), palette().text().color());
    return;
  }
  if (chart_.ChartType() == ui::chartRangeBar) {
    draw_range_bars(p, area, chart_, fontMetrics(), palette().text().color());
    return;
  }
  // Both limits start at 0, so the zero line always lies within the range.
  double top = 0;
  double bottom = 0;
  size_t points = 0;
  for (int s = 0; s < count; ++s) {
    for (const ui::ChartPoint& point : chart_.Series(s).points) {
      top = std::max(top, point.value);
      bottom = std::min(bottom, point.value);
    }
    points = std::max(points, chart_.Series(s).points.size());
  }
  // Equal limits mean that every value is zero, and the scale would divide by zero.
  if (points == 0 || top == bottom) return;
  // With values from -50 to 150 in 200 pixels the scale is 1 and the zero line sits 50 above the
  // bottom edge.
  const double scale = area.height() / (top - bottom);
  const int zero = area.bottom() - static_cast<int>(-bottom * scale);
  p.setPen(palette().text().color());
  p.drawLine(area.left(), zero, area.right(), zero);
  // The longest series sets the number of slots; shorter ones simply end earlier.
  const double slot = static_cast<double>(area.width()) / static_cast<double>(points);
  // A negative type on a series means that it follows the chart's type.
  const auto type_of = [this](const ui::ChartSeries& series) {
    return series.type >= 0 ? series.type : chart_.ChartType();
  };
  // Counted before drawing, since all bar series share the width of each slot.
  int bar_series = 0;
  for (int s = 0; s < count; ++s) bar_series += type_of(chart_.Series(s)) == ui::chartBar;
  int bar_index = 0;
  for (int s = 0; s < count; ++s) {
    const ui::ChartSeries& series = chart_.Series(s);
    const QColor color = series_color(series, s);
    const int type = type_of(series);
    QPainterPath path;
    for (size_t i = 0; i < series.points.size(); ++i) {
      const double v = series.points[i].value;
      const int y = zero - static_cast<int>(v * scale);
      const double x0 = area.left() + slot * static_cast<double>(i);
      if (type == ui::chartBar) {
        // Bars fill 80 % of the slot: with a slot of 100 and two bar series each bar is 40 wide,
        // at offsets 10 and 50.
        const double width = slot * 0.8 / bar_series;
        // The smaller y is the bar's upper edge, so negative values hang below the zero line.
        const QRectF bar(x0 + slot * 0.1 + width * bar_index, std::min(y, zero), width,
                         std::abs(zero - y));
        p.fillRect(bar, color);
        continue;
      }
      const QPointF at(x0 + slot / 2, y);
      if (i == 0) {
        path.moveTo(at);
      } else {
        path.lineTo(at);
      }
    }
    // Advances for bar series only, so that a line between two of them leaves no gap.
    if (type == ui::chartBar) ++bar_index;
    if (type == ui::chartBar || series.points.empty()) continue;
    if (type == ui::chartArea) {
      // The outline runs from the last point down to the zero line, back under the first point and
      // closes there. The fill is translucent so that series drawn earlier show through.
      QPainterPath filled = path;
      filled.lineTo(path.currentPosition().x(), zero);
      filled.lineTo(area.left() + slot / 2, zero);
      filled.closeSubpath();
      QColor fill = color;
      fill.setAlpha(120);
      p.fillPath(filled, fill);
    }
    p.setPen(QPen(color, 2));
    p.drawPath(path);
  }
}

void ChartBinding::create() {
  chart_ = new ChartWidget(*this, static_cast<ui::Chart&>(control()));
  chart_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  set_widget(chart_);
  watch(chart_);
}

void ChartBinding::refresh(ui::Prop what) {
  switch (what) {
    // A repaint is enough, as paintEvent() reads the model afresh.
    case ui::Prop::Items:
    case ui::Prop::Caption:
    case ui::Prop::Style:
      if (chart_) chart_->update();
      break;
    default:
      ControlBinding::refresh(what);
  }
}

// --- TaskPanel -----------------------------------------------------------------------------

void TaskPanelBinding::create() {
  box_ = new QWidget;
  auto* column = new QVBoxLayout(box_);
  column->setContentsMargins(4, 4, 4, 4);
  set_widget(box_);
}

void TaskPanelBinding::refresh(ui::Prop what) {
  if (what != ui::Prop::Items && what != ui::Prop::Picture) {
    ControlBinding::refresh(what);
    return;
  }
  schedule_rebuild();
}

void TaskPanelBinding::refresh_all() {
  // Before the first build there is no content, and flush() would do nothing unless the panel is
  // marked stale.
  if (!content_) mark_stale();
  flush();
}

void TaskPanelBinding::flush() {
  // A detached binding stays stale, so a flush after it is attached still builds the panel.
  if (stale() && attached()) rebuild();
}

void TaskPanelBinding::rebuild() {
  // Cleared before the model is read, so a change that marks the panel stale during the build is
  // not lost.
  mark_fresh();
  auto& panel = static_cast<ui::TaskPanel&>(control());
  if (content_) {
    // A rebuild can start from on_release(), while one of these labels is still handling its
    // event, so the old content must outlive the call. Hiding it takes it out of the layout until
    // Qt deletes it.
    content_->hide();
    content_->deleteLater();
  }
  content_ = new QWidget(box_);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  for (int g = 0; g < panel.GroupCount(); ++g) {
    ui::TaskPanelGroup& group = panel.Group(g);
    auto* caption = new QLabel(to_q(group.Caption()), content_);
    caption->setToolTip(to_q(group.ToolTipText()));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    column->addWidget(caption);
    // A collapsed group shows its caption alone.
    if (!group.Expanded()) continue;
    for (int i = 0; i < group.ItemCount(); ++i) {
      ui::TaskPanelItem& item = group.Item(i);
      if (!item.Visible()) continue;
      auto* label = new QLabel(to_q(item.Caption()), content_);
      // Keeps Qt from reading a caption that looks like markup as rich text.
      label->setTextFormat(Qt::PlainText);
      label->setIndent(12);
      label->setEnabled(item.Enabled());
      if (item.Type() == ui::xtpTaskItemTypeLink) {
        label->setCursor(Qt::PointingHandCursor);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::Link));
        label->setPalette(p);
        // Only links carry these ids, which is how on_release() tells them from plain text. They
        // are ids and not positions, so they don't depend on which groups and items are shown.
        label->setProperty("voq_group", group.Id());
        label->setProperty("voq_item", item.Id());
      }
      watch(label);
      column->addWidget(label);
    }
  }
  // Takes up the spare height, which keeps the groups together at the top.
  column->addStretch(1);
  static_cast<QVBoxLayout*>(box_->layout())->addWidget(content_);
}

// The press does nothing by itself; a click is decided at the release.
bool TaskPanelBinding::on_press(QWidget*, QMouseEvent*) { return true; }

// Acts only on a link, and only when the button comes up inside it: dragging off the label cancels
// the click. The ids are read before flush(), which may replace the label.
bool TaskPanelBinding::on_release(QWidget* target, QMouseEvent* event) {
  const QVariant group = target->property("voq_group");
  const QVariant item = target->property("voq_item");
  if (!group.isValid() || !item.isValid() || !released_inside(target, event)) return true;
  flush();
  (void)act(
      [&] { static_cast<ui::TaskPanel&>(control()).user_click(group.toInt(), item.toInt()); });
  return true;
}

// --- FieldChooser --------------------------------------------------------------------------

void FieldChooserBinding::create() {
  list_ = new QListWidget;
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  set_widget(list_);
  watch(list_);
  // Mouse events over the rows arrive at the viewport, not at the list itself.
  watch(list_->viewport());
}

void FieldChooserBinding::refresh(ui::Prop what) {
  if (what == ui::Prop::Items) {
    show_columns();
  } else {
    ControlBinding::refresh(what);
  }
}

void FieldChooserBinding::refresh_all() { show_columns(); }

// Rows keep the order of available(); on_double_click() relies on it to get from a row to its
// column.
void FieldChooserBinding::show_columns() {
  // The grid does not tell the chooser when code hides a column: read again on every look.
  list_->clear();
  for (ui::ReportColumn* column : static_cast<ui::FieldChooser&>(control()).available()) {
    list_->addItem(to_q(column->Caption()));
  }
}

// Clearing the list destroys its items, so no item pointer may be kept from one press to the next;
// the double click looks its item up by position.
bool FieldChooserBinding::on_press(QWidget*, QMouseEvent*) {
  show_columns();
  return true;
}

bool FieldChooserBinding::on_release(QWidget*, QMouseEvent*) { return true; }

bool FieldChooserBinding::on_double_click(QWidget* target, QMouseEvent* event) {
  // itemAt() expects viewport coordinates, and the event's position is relative to the target.
  if (target != list_->viewport()) return true;
  QListWidgetItem* item = list_->itemAt(event->position().toPoint());
  if (item == nullptr) return true;
  auto& chooser = static_cast<ui::FieldChooser&>(control());
  const std::vector<ui::ReportColumn*> columns = chooser.available();
  const int row = list_->row(item);
  // The list was read at the press: the row still names that column unless it moved since.
  if (row < 0 || row >= static_cast<int>(columns.size()) ||
      to_q(columns[row]->Caption()) != item->text()) {
    // The row no longer matches its column, so the list is read again and no column is shown; the
    // user picks from the updated rows.
    show_columns();
    return true;
  }
  ui::ReportColumn* column = columns[row];
  (void)act([&] { chooser.user_show_column(*column); });
  return true;
}

}  // namespace ui_qt
