// What the Qt Host's tests share: the one QApplication of the test program (offscreen unless
// the environment names a platform), a way to answer the next modal dialog through Qt, and the
// widget standing for a control.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/dispatch.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/qt_host.h"

namespace ui_qt_test {

using Log = std::vector<std::string>;

inline QApplication& app() {
  static QApplication* instance = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ui_qt_tests";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: Qt must not go down with the static objects.
    return new QApplication(argc, argv);
  }();
  return *instance;
}

// Runs `act` on the next modal dialog once it is on screen (a message box, an input box, a
// modal form), from the event loop that dialog runs.
inline void when_dialog(std::function<void(QWidget*)> act, QWidget* not_this = nullptr,
                        int tries = 300) {
  QTimer::singleShot(10, [act = std::move(act), not_this, tries]() mutable {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog == not_this || !dialog->isVisible()) {
      if (tries > 0) {
        when_dialog(std::move(act), not_this, tries - 1);
      } else {
        ADD_FAILURE() << "no dialog came up";
      }
      return;
    }
    act(dialog);
  });
}

// The visible button of `dialog` with that caption (null when none).
inline QAbstractButton* button(QWidget* dialog, const QString& caption) {
  for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
    if (b->isVisible() && b->text() == caption) return b;
  }
  return nullptr;
}

// Clicks the button of the next dialog; the captions shown are reported to `captions`.
inline void click_in_next_dialog(const QString& caption, QStringList* captions = nullptr) {
  when_dialog([caption, captions](QWidget* dialog) {
    if (captions != nullptr) {
      for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->isVisible()) *captions << b->text();
      }
    }
    QAbstractButton* b = button(dialog, caption);
    if (b == nullptr) {
      ADD_FAILURE() << "no button " << caption.toStdString();
      dialog->hide();
      return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
  });
}

// A layout hint: the grid cell, its spans and the caption beside it.
inline ui::LayoutHint cell(int row, int column, int row_span = 1, int column_span = 1,
                           std::string label = {}) {
  ui::LayoutHint hint;
  hint.row = row;
  hint.column = column;
  hint.row_span = row_span;
  hint.column_span = column_span;
  hint.label = std::move(label);
  return hint;
}

// Lets the event loop run the work put off to it (layouts, rebuilt lists, queued shows).
inline void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A double click as the window system delivers it to a widget in Qt 6: press, release, a
// second press, the double click, and the last release, each within the double-click time.
inline void real_double_click(QWidget* w, QPoint pos = {}) {
  if (pos.isNull()) pos = w->rect().center();
  static quint64 clock = 1'000'000;
  clock += 100'000;
  auto send = [&](QEvent::Type type, Qt::MouseButtons buttons, quint64 at) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, buttons,
                  Qt::NoModifier);
    e.setTimestamp(at);
    QApplication::sendEvent(w, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton, clock);
  send(QEvent::MouseButtonRelease, Qt::NoButton, clock + 40);
  send(QEvent::MouseButtonPress, Qt::LeftButton, clock + 90);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton, clock + 90);
  send(QEvent::MouseButtonRelease, Qt::NoButton, clock + 130);
}

// The widget a control is drawn with.
inline QWidget* widget_of(ui_qt::QtHost& host, const ui::Control& control) {
  ui_qt::FormView* view = host.view(control.form());
  return view != nullptr ? view->widget(control) : nullptr;
}

template <class W>
W* widget_as(ui_qt::QtHost& host, const ui::Control& control) {
  QWidget* w = widget_of(host, control);
  W* typed = w != nullptr ? qobject_cast<W*>(w) : nullptr;
  if (typed == nullptr) {
    W* inner = w != nullptr ? w->findChild<W*>() : nullptr;
    if (inner != nullptr) return inner;
  }
  return typed;
}

struct AppReady {
  AppReady() { app(); }
};

// A fresh Qt Host per test, with the error handler restored afterwards.
class QtHostTest : public ::testing::Test {
 protected:
  ~QtHostTest() override {
    ui::set_error_handler({});
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  AppReady ready_;
  ui_qt::QtHost host;
};

}  // namespace ui_qt_test
