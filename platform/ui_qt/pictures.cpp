#include "platform/ui_qt/pictures.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmapCache>
#include <QStyle>
#include <string_view>

#include "platform/ui_qt/qt_convert.h"

// Outside any namespace, as the resource's registration asks.
static bool register_shipped_pictures() {
  Q_INIT_RESOURCE(voq_pictures);
  return true;
}

namespace ui_qt {
namespace {

// The standard icon names the program uses, with the style's icon that stands for each where
// the desktop has no icon theme.
struct NamedIcon {
  std::string_view name;
  QStyle::StandardPixmap fallback;
};
constexpr NamedIcon kNamedIcons[] = {
    {"accessories-calculator", QStyle::SP_FileDialogContentsView},
    {"applications-graphics", QStyle::SP_DesktopIcon},
    {"computer", QStyle::SP_ComputerIcon},
    {"document-print", QStyle::SP_FileDialogListView},
    {"document-properties", QStyle::SP_FileDialogInfoView},
    {"document-save-as", QStyle::SP_DialogSaveButton},
    {"drive-harddisk", QStyle::SP_DriveHDIcon},
    {"emblem-default", QStyle::SP_DialogApplyButton},
    {"go-home", QStyle::SP_DirHomeIcon},
    {"network-workgroup", QStyle::SP_DriveNetIcon},
    {"preferences-system", QStyle::SP_FileDialogDetailedView},
    {"security-high", QStyle::SP_MessageBoxWarning},
    {"system-users", QStyle::SP_DirLinkIcon},
    {"view-list", QStyle::SP_FileDialogListView},
};

QIcon named_icon(const std::string& name) {
  for (const NamedIcon& named : kNamedIcons) {
    if (named.name != name) continue;
    const QString theme_name = to_q(name);
    if (QIcon::hasThemeIcon(theme_name)) return QIcon::fromTheme(theme_name);
    return QApplication::style()->standardIcon(named.fallback);
  }
  return {};
}

}  // namespace

QPixmap load_picture(const std::string& name) {
  if (name.empty()) return {};
  // The shipped pictures live in this library: registered on the first look-up.
  static const bool shipped = register_shipped_pictures();
  (void)shipped;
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
  return pixmap.isNull() ? named_icon(name) : QIcon(pixmap);
}

}  // namespace ui_qt
