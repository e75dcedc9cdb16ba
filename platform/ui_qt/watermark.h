// Watermark: the picture a list or report grid draws faintly behind its rows. It watches the
// view's viewport and paints the picture there before the rows are drawn over it, at its
// opacity and in the corner (or the centre) its alignment code names; a picture larger than
// the viewport is drawn smaller, whole.
#pragma once

#include <QObject>
#include <QPixmap>
#include <string>

class QWidget;

namespace ui_qt {

class Watermark : public QObject {
 public:
  // Owned by the viewport it paints on.
  explicit Watermark(QWidget* viewport);

  // The picture (empty: none), its opacity 1..255 (0 draws it solid) and its alignment code
  // (0 top left, 1 top right, 2 centred, 3 bottom left, 4 bottom right).
  void set(const std::string& picture, int opacity, int alignment);
  bool shown() const { return !pixmap_.isNull(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* viewport_;
  QPixmap pixmap_;
  qreal opacity_ = 1.0;
  int alignment_ = 0;
};

}  // namespace ui_qt
