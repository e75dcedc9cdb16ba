// The log of shown windows: each top-level window once it is on screen, with its kind and
// title; windows inside others are not logged.
#include "platform/ui_qt/shown_windows_log.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

TEST(ShownWindowsLog, NamesEachTopLevelWindowWithItsKindOnceShown) {
  app();
  QTemporaryDir dir;
  const QString path = dir.filePath("shown.log");
  ui_qt::ShownWindowsLog log(path);
  app().installEventFilter(&log);
  QWidget window;
  window.setWindowTitle("Janela Principal");
  auto* inner = new QLabel("dentro", &window);
  QDialog dialog;
  dialog.setWindowTitle("Login de Entrada");
  QMessageBox box(QMessageBox::Information, "Aviso de Atualização", "Texto");
  window.show();
  inner->show();
  dialog.show();
  box.show();
  QCoreApplication::processEvents();
  app().removeEventFilter(&log);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()),
            "window\tJanela Principal\ndialog\tLogin de Entrada\nmessage\tAviso de Atualização\n");
}

}  // namespace
}  // namespace ui_qt_test
