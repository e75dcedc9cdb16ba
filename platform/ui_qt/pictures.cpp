#include "platform/ui_qt/pictures.h"

#include <QFileInfo>
#include <QPixmapCache>

#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {

QPixmap load_picture(const std::string& name) {
  if (name.empty()) return {};
  const QString key = to_q(name);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  if (QFileInfo::exists(key)) {
    pixmap.load(key);
  } else {
    pixmap.load(QStringLiteral(":/pictures/") + key);
  }
  if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QIcon load_icon(const std::string& name) {
  const QPixmap pixmap = load_picture(name);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace ui_qt
