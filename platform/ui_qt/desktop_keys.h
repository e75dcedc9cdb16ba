// DesktopKeys: the keys of the desktop itself, whatever control has the focus: F10, or Alt
// pressed and released alone, opens the active window's menu bar; in the main window Ctrl+F4
// closes the active child window (asking its form, as its close box does) and Ctrl+Tab and
// Ctrl+Shift+Tab go to the next and the previous one.
#pragma once

#include <QObject>

class QMenuBar;

namespace ui_qt {

class DesktopKeys : public QObject {
 public:
  DesktopKeys() = default;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool open_menu_bar();
  bool close_child();
  bool cycle_children(bool forward);
  QMenuBar* active_menu_bar() const;

  bool alt_alone_ = false;  // Alt is down and nothing else came since
};

}  // namespace ui_qt
