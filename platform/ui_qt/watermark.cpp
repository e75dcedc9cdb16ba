/*
 * Paints a picture from an event filter on the viewport. The filter lets the paint event go on to
 * the view, so the rows come after the picture and on top of it.
 */
#include "platform/ui_qt/watermark.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "platform/ui_qt/pictures.h"

namespace ui_qt {

Watermark::Watermark(QWidget* viewport) : QObject(viewport), viewport_(viewport) {
  viewport_->installEventFilter(this);
}

void Watermark::set(const std::string& picture, int opacity, int alignment) {
  pixmap_ = load_picture(picture);
  // 51 gives 0.2; 0, 255 and values outside that range give 1.0, which is solid.
  opacity_ = opacity > 0 && opacity < 255 ? opacity / 255.0 : 1.0;
  alignment_ = alignment;
  viewport_->update();
}

bool Watermark::eventFilter(QObject* watched, QEvent* event) {
  if (watched != viewport_ || event->type() != QEvent::Paint || pixmap_.isNull()) return false;
  const QRect room = viewport_->rect();
  QSize size = pixmap_.size();
  // A picture of 800 by 400 in a room of 400 by 400 becomes 400 by 200; a smaller one is not
  // enlarged.
  if (size.width() > room.width() || size.height() > room.height())
    size.scale(room.size(), Qt::KeepAspectRatio);
  if (size.isEmpty()) return false;
  int x = room.left();
  int y = room.top();
  // QRect::right() is the last pixel inside, hence the + 1: 399 + 1 - 100 puts a picture 100 wide
  // at 300.
  if (alignment_ == 1 || alignment_ == 4) x = room.right() + 1 - size.width();
  if (alignment_ == 3 || alignment_ == 4) y = room.bottom() + 1 - size.height();
  if (alignment_ == 2) {
    x = room.left() + (room.width() - size.width()) / 2;
    y = room.top() + (room.height() - size.height()) / 2;
  }
  QPainter painter(viewport_);
  painter.setOpacity(opacity_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect(QPoint(x, y), size), pixmap_);
  // The view draws its rows over the picture.
  return false;
}

}  // namespace ui_qt
