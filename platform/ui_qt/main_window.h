// MainWindow: the MDI main window on the desktop, a QMainWindow whose client area is the
// QMdiArea holding the child forms. The MDI form's FormView fills it (menu bar, toolbars,
// status strip and the form's own controls); the Host adds the child windows.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace ui_qt {

class MainWindow : public QMainWindow {
 public:
  MainWindow();

  QMdiArea* mdi_area() const { return mdi_area_; }

 private:
  QMdiArea* mdi_area_;
};

}  // namespace ui_qt
