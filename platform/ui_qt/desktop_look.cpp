/*
 * Sets the application's style and font, each only if it differs from the wanted one, and measures
 * the frame around a window. Measuring relies on the window being shown and framed; until then a
 * fixed estimate stands in.
 */
#include "platform/ui_qt/desktop_look.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace ui_qt {
namespace {

// A title bar of about 30 pixels and thin borders, as GNOME, KDE and Xfce draw them.
constexpr QMargins kUsualFrame(4, 32, 4, 4);

}  // namespace

void apply_desktop_look() {
  if (QApplication::style() == nullptr ||
      QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }
  const QFont wanted(QStringLiteral("Sans Serif"), 9);
  if (QApplication::font() != wanted) QApplication::setFont(wanted);
}

QMargins window_frame_margins(const QWidget* window) {
  // Null and embedded widgets have no frame, so their margins are zero.
  if (window == nullptr || !window->isWindow()) return {};
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  // Equal rectangles mean that no frame is known yet. With the frame's left at 100 and the
  // content's at 104, the left margin is 4.
  if (window->isVisible() && frame != inner) {
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
  }
  return kUsualFrame;
}

QMargins usual_frame_margins() { return kUsualFrame; }

}  // namespace ui_qt
