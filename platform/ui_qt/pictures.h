// Pictures named by the model: a file path, the name of a picture the program ships (looked up
// among the program's Qt resources under ":/pictures/"), or for icons a standard icon name of
// the desktop ("drive-harddisk", "system-users"), drawn from the desktop's icon theme or else
// from the style's own icons. Loaded once and kept.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>

namespace ui_qt {

// A null pixmap when the name is empty or nothing by that name can be read.
QPixmap load_picture(const std::string& name);
// A null icon when the name is empty and names neither a picture nor a standard icon.
QIcon load_icon(const std::string& name);

}  // namespace ui_qt
