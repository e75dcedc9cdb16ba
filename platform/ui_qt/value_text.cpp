/*
 * Keeps the whole value apart from the text the label shows, which may be cut to fit. A new value,
 * a new least width or a resize leads to show_fitting, which picks the text and the tooltip. The
 * size hints measure value_ and not the shown text, so a cut label still asks for its full width.
 */
#include "platform/ui_qt/value_text.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

namespace ui_qt {

ValueText::ValueText(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void ValueText::set_value(const QString& text) {
  if (text == value_) return;
  value_ = text;
  updateGeometry();
  show_fitting();
}

void ValueText::set_least_chars(int chars) {
  // A negative count becomes 0, which asks for the whole text.
  least_chars_ = std::max(0, chars);
  updateGeometry();
  show_fitting();
}

int ValueText::indent_width() const {
  if (indent() >= 0) return indent();
  // A label with a frame keeps half an "x" from its edge, as QLabel does.
  return frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
}

int ValueText::text_width(const QString& text) const {
  const QMargins m = contentsMargins();
  return fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 2 * frameWidth() +
         2 * margin() + indent_width();
}

QSize ValueText::sizeHint() const {
  const QSize label = QLabel::sizeHint();
  return {std::max(text_width(value_), minimumSizeHint().width()), label.height()};
}

QSize ValueText::minimumSizeHint() const {
  const int height = QLabel::minimumSizeHint().height();
  if (least_chars_ <= 0) return {text_width(value_), height};
  // A least of 10 is measured as ten zeros in the current font.
  return {text_width(QString(least_chars_, QLatin1Char('0'))), height};
}

void ValueText::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  show_fitting();
}

void ValueText::show_fitting() {
  const int room = contentsRect().width() - 2 * margin() - indent_width();
  const bool fits = fontMetrics().horizontalAdvance(value_) <= room;
  const QString shown = fits ? value_ : fontMetrics().elidedText(value_, Qt::ElideRight, room);
  // Resizing comes through here too, so an unchanged text is not set again.
  if (shown != text()) QLabel::setText(shown);
  // The tooltip tells the whole value only while it is cut short.
  if (!fits) {
    setToolTip(value_);
    // Remembers that the tooltip came from here; one set from outside is left alone while the
    // value fits.
    tip_is_value_ = true;
  } else if (tip_is_value_) {
    setToolTip(QString());
    tip_is_value_ = false;
  }
}

}  // namespace ui_qt
