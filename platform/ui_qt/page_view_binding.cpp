/*
 * Shows the current page of the view in a scroll area. fit() alone sets the sheet's scale and
 * fixed size, from the page setup, the zoom and the viewport's room; it runs on a full refresh, on
 * Items, Value and Style changes and on viewport resizes. Painting then only reads that scale and
 * takes the page from the model.
 */
#include "platform/ui_qt/page_view_binding.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui_qt/page_renderer.h"

namespace ui_qt {

namespace {
constexpr int kDeskMargin = 12;  // pixels of grey around the sheet
}

void PageSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const auto& pages = view_.Pages();
  // Pages count from 1 in the view and from 0 in draw_page(); below 1 the sheet stays blank.
  if (!pages || view_.CurrentPage() < 1) return;
  draw_page(p, *pages, view_.CurrentPage() - 1, scale_);
}

void PageViewBinding::create() {
  area_ = new QScrollArea();
  area_->setBackgroundRole(QPalette::Dark);
  area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  area_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  area_->setMinimumSize(480, 320);
  sheet_ = new PageSheet(view());
  area_->setWidget(sheet_);
  area_->setWidgetResizable(false);
  area_->viewport()->installEventFilter(this);
  set_widget(area_);
  watch(area_);
}

bool PageViewBinding::eventFilter(QObject* watched, QEvent* event) {
  if (area_ && watched == area_->viewport() && event->type() == QEvent::Resize) fit();
  return ControlBinding::eventFilter(watched, event);
}

void PageViewBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Items:
    case ui::Prop::Value:
    case ui::Prop::Style:
      fit();
      // A Style change keeps the reader's scroll position; the other two go back to the top.
      if (what != ui::Prop::Style && area_) area_->verticalScrollBar()->setValue(0);
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void PageViewBinding::refresh_all() { fit(); }

// The sheet's size and scale: a point is a pixel at the screen's resolution at 100 %.
void PageViewBinding::fit() {
  if (!area_ || !sheet_) return;
  const auto& pages = view().Pages();
  const reports::PageSetup setup = pages ? pages->setup : reports::PageSetup{};
  const QSize room = area_->viewport()->size() - QSize(2 * kDeskMargin, 2 * kDeskMargin);
  // At 96 dpi this gives 1.33 pixels a point, and a zoom of 150 makes it 2.
  double scale = area_->logicalDpiX() / 72.0;
  const int zoom = view().Zoom();
  // In a viewport narrower than the margins the room is negative; the 1 keeps the scale above
  // zero.
  if (zoom == ui::pvZoomPageWidth) {
    scale = std::max(1, room.width()) / setup.width();
  } else if (zoom == ui::pvZoomWholePage) {
    scale = std::min(std::max(1, room.width()) / setup.width(),
                     std::max(1, room.height()) / setup.height());
  } else {
    scale *= zoom / 100.0;
  }
  scale = std::max(scale, 0.05);
  sheet_->set_scale(scale);
  sheet_->setFixedSize(static_cast<int>(setup.width() * scale + 0.5),
                       static_cast<int>(setup.height() * scale + 0.5));
  area_->setContentsMargins(0, 0, 0, 0);
  sheet_->update();
}

}  // namespace ui_qt
