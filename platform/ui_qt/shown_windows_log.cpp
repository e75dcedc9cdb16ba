/*
 * Logs top-level windows through an event filter on the application. Each Show event queues a
 * check for the next turn of the event loop, and a window still visible then gets one line. The
 * file is opened and closed for each line.
 */
#include "platform/ui_qt/shown_windows_log.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui_qt {

ShownWindowsLog::ShownWindowsLog(QString path) : path_(std::move(path)) {}

ShownWindowsLog* ShownWindowsLog::install_from_environment(QObject* parent) {
  const QString path = qEnvironmentVariable("VOQ_SHOWN_WINDOWS_LOG");
  // The filter is installed on the application, so the application object must exist before this
  // call.
  if (path.isEmpty() || QApplication::instance() == nullptr) return nullptr;
  auto* log = new ShownWindowsLog(path);
  log->setParent(parent);
  QApplication::instance()->installEventFilter(log);
  return log;
}

bool ShownWindowsLog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->isWindow()) {
      // Written when the event loop next runs: the window is shown and the program waits on it.
      QPointer<QWidget> shown(widget);
      QTimer::singleShot(0, this, [this, shown] {
        // A window closed or deleted before this turn leaves no line.
        if (!shown || !shown->isVisible()) return;
        // QMessageBox derives from QDialog, so it has to be tested first or it would be logged as
        // "dialog".
        const char* kind = qobject_cast<QMessageBox*>(shown.data()) != nullptr ? "message"
                           : qobject_cast<QDialog*>(shown.data()) != nullptr   ? "dialog"
                                                                               : "window";
        append(QString::fromLatin1(kind) + '\t' + shown->windowTitle());
      });
    }
  }
  return QObject::eventFilter(watched, event);
}

void ShownWindowsLog::append(const QString& line) const {
  QFile file(path_);
  if (!file.open(QIODevice::Append | QIODevice::WriteOnly)) return;
  file.write((line + '\n').toUtf8());
}

}  // namespace ui_qt
