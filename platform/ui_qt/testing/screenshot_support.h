// What the tests that draw forms with the desktop renderer share: the program's one application
// object, letting queued paints run, and a picture of the window as the user sees it saved to
// the build folder's form-screenshots/ to be looked at.
#pragma once

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "platform/ui/form.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/qt_host.h"

namespace ui_qt::testing {

// Created once per test program, off screen unless QT_QPA_PLATFORM says otherwise (xvfb-run
// with xcb draws the real desktop).
inline QApplication& test_application() {
  static QApplication* instance = [] {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "voq_screenshot_tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *instance;
}

inline void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

inline void wait_ms(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Flushes `form` and saves the window that holds it (the main window when one is shown) as
// form-screenshots/<file>; under X the whole screen, as the user sees it.
inline bool save_screenshot(const QtHost& qt, const ui::Form& form, const ui::Form* main,
                            const QString& file) {
  settle();
  FormView* view = qt.view(form);
  if (view == nullptr) return false;
  view->flush();
  settle();
  wait_ms(300);
  FormView* main_view = main != nullptr ? qt.view(*main) : nullptr;
  QWidget* window = main_view != nullptr ? main_view->window() : view->window();
  const QPixmap picture = QGuiApplication::platformName() == QStringLiteral("xcb")
                              ? QGuiApplication::primaryScreen()->grabWindow(0)
                              : window->grab();
  const QString folder = QStringLiteral(VOQ_FORM_SCREENSHOTS);
  QDir().mkpath(folder);
  return picture.save(folder + "/" + file);
}

}  // namespace ui_qt::testing
