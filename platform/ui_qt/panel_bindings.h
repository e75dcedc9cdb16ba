// Bindings of the side panels: the chart (drawn by hand: bars, lines, areas or a pie per
// series, with title and legend), the task panel (groups of link items; a click on a link goes
// to the model) and the field chooser (the bound grid's hidden columns; a double click shows
// one in the grid again).
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui_qt/control_binding.h"

class QListWidget;

namespace ui {
class Chart;
}

namespace ui_qt {

// Draws a chart straight from the model each time it paints, while its binding is attached.
class ChartWidget : public QWidget {
 public:
  ChartWidget(ControlBinding& binding, ui::Chart& chart) : binding_(&binding), chart_(chart) {}
  QSize sizeHint() const override { return {320, 200}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<ControlBinding> binding_;
  ui::Chart& chart_;
};

class ChartBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;

 private:
  QPointer<ChartWidget> chart_;
};

class TaskPanelBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  void flush() override;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;

 private:
  void rebuild();

  QWidget* box_ = nullptr;
  QPointer<QWidget> content_;
};

class FieldChooserBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;

 private:
  void show_columns();

  QListWidget* list_ = nullptr;
};

}  // namespace ui_qt
