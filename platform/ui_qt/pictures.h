// Pictures named by the model: a file path, or the name of a picture the program ships (looked
// up among the program's Qt resources under ":/pictures/"). Loaded once and kept.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>

namespace ui_qt {

// A null pixmap when the name is empty or nothing by that name can be read.
QPixmap load_picture(const std::string& name);
QIcon load_icon(const std::string& name);

}  // namespace ui_qt
