// A record of the windows the desktop shows, for programs that watch the program run where no
// one can look at its screen (the offscreen platform of a benchmark or a scripted check): when
// the variable VOQ_SHOWN_WINDOWS_LOG names a file, every top-level window is appended to it as
// it shows and the event loop runs: a line of its kind ("message" for a message box, "dialog",
// "window"), a tab and its title. Without the variable nothing is installed.
#pragma once

#include <QObject>
#include <QString>

namespace ui_qt {

class ShownWindowsLog : public QObject {
 public:
  explicit ShownWindowsLog(QString path);
  // The log of the file the variable names, installed on the application; null without it.
  static ShownWindowsLog* install_from_environment(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void append(const QString& line) const;
  QString path_;
};

}  // namespace ui_qt
