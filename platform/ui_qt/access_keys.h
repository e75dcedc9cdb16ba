// The access keys the window shows: within one window no two buttons, check boxes, options or
// tabs share an Alt+letter, and within one menu no two items do (platform/ui/access_keys.h). The
// captions come from the model; what is shown is the same caption with its key moved or added,
// worked out again whenever a caption changes.
#pragma once

#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

namespace ui_qt {

// `widgets` in the order their keys are given: push buttons first, the most used commands of
// a form. Tab widgets count with each of their tabs.
void unique_window_keys(const std::vector<QWidget*>& widgets);

// The items of a menu bar, and of each menu under it, each menu on its own; menus filled later
// are worked out again as they open.
void unique_menu_keys(QMenuBar* bar);
void unique_menu_keys(QMenu* menu);

}  // namespace ui_qt
