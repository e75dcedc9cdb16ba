// The binding of ui::PageView: the current page drawn by the page renderer on a white sheet
// over a grey desk, in a scroll area, at the view's zoom (page width and whole page follow
// the window's size).
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include "platform/ui/page_view.h"
#include "platform/ui_qt/control_binding.h"

namespace ui_qt {

class PageSheet : public QWidget {
 public:
  explicit PageSheet(ui::PageView& view) : view_(view) {}
  void set_scale(double scale) { scale_ = scale; }
  double scale() const { return scale_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui::PageView& view_;
  double scale_ = 1;
};

class PageViewBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;

 private:
  ui::PageView& view() const { return static_cast<ui::PageView&>(control()); }
  void fit();

  QPointer<QScrollArea> area_;
  QPointer<PageSheet> sheet_;
};

}  // namespace ui_qt
