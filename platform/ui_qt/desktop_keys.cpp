/*
 * Filters events ahead of the widgets and turns a few keys into actions on whichever window is
 * active at that moment. Each action tells whether it found something to act on, and eventFilter
 * returns that answer for a key press, so a key with nothing to do goes on to the focused widget.
 * Between the press and the release of Alt, alt_alone_ remembers whether anything came in between.
 */
#include "platform/ui_qt/desktop_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "platform/ui_qt/main_window.h"

namespace ui_qt {
namespace {

// Searches all levels below the widget and skips hidden or empty bars. Null, as when no child
// window is active, gives null.
QMenuBar* shown_bar(QWidget* inside) {
  if (inside == nullptr) return nullptr;
  for (QMenuBar* bar : inside->findChildren<QMenuBar*>()) {
    if (bar->isVisible() && !bar->actions().isEmpty()) return bar;
  }
  return nullptr;
}

}  // namespace

QMenuBar* DesktopKeys::active_menu_bar() const {
  QWidget* window = QApplication::activeWindow();
  // While a menu or another popup is open, the keys are left to it.
  if (window == nullptr || QApplication::activePopupWidget() != nullptr) return nullptr;
  if (auto* main = dynamic_cast<MainWindow*>(window)) {
    // The active child's own menus before the main window's.
    if (QMenuBar* child = shown_bar(main->mdi_area()->activeSubWindow())) return child;
    return main->menuBar()->isVisible() ? main->menuBar() : nullptr;
  }
  return shown_bar(window);
}

bool DesktopKeys::open_menu_bar() {
  QMenuBar* bar = active_menu_bar();
  if (bar == nullptr) return false;
  for (QAction* a : bar->actions()) {
    // Opens the first entry that can be used; if there is none, the caller gets false and the key
    // goes on.
    if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
      bar->setActiveAction(a);
      return true;
    }
  }
  return false;
}

bool DesktopKeys::close_child() {
  // The cast also gives null when no window is active, so both cases end in false.
  auto* main = dynamic_cast<MainWindow*>(QApplication::activeWindow());
  QMdiSubWindow* sub = main != nullptr ? main->mdi_area()->activeSubWindow() : nullptr;
  if (sub == nullptr) return false;
  sub->close();
  return true;
}

bool DesktopKeys::cycle_children(bool forward) {
  auto* main = dynamic_cast<MainWindow*>(QApplication::activeWindow());
  // With fewer than two children there is nowhere to go, and the key stays with the focused
  // widget.
  if (main == nullptr || main->mdi_area()->subWindowList().size() < 2) return false;
  if (forward) {
    main->mdi_area()->activateNextSubWindow();
  } else {
    main->mdi_area()->activatePreviousSubWindow();
  }
  return true;
}

bool DesktopKeys::eventFilter(QObject* watched, QEvent* event) {
  // Key events reach the window system's window first, then the widgets: the widgets count.
  if (!watched->isWidgetType()) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Alt) {
        // The window systems differ on whether the press of Alt itself carries Alt.
        if (!key->isAutoRepeat()) alt_alone_ = (key->modifiers() & ~Qt::AltModifier) == 0;
        return false;
      }
      // Any other key ends the lone Alt, so letting go of Alt after Alt+F does not open the bar.
      alt_alone_ = false;
      // The keypad flag is dropped so that it cannot spoil the exact comparisons below.
      const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
      if (key->key() == Qt::Key_F10 && mods == Qt::NoModifier) return open_menu_bar();
      if (key->key() == Qt::Key_F4 && mods == Qt::ControlModifier) return close_child();
      if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
          (mods & Qt::ControlModifier) != 0) {
        // Qt usually reports Shift+Tab as Backtab, so either sign means backwards.
        const bool back = key->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier) != 0;
        return cycle_children(!back);
      }
      return false;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Alt && alt_alone_ && !key->isAutoRepeat()) {
        alt_alone_ = false;
        open_menu_bar();
      }
      return false;
    }
    // A click or a loss of focus while Alt is down also means that Alt was not used alone.
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
      alt_alone_ = false;
      return false;
    default:
      return false;
  }
}

}  // namespace ui_qt
