/*
 * Creates the MDI area as the window's child and gives the window a starting size of 1024 by 720.
 */
#include "platform/ui_qt/main_window.h"

#include <QMdiArea>

namespace ui_qt {

MainWindow::MainWindow() : mdi_area_(new QMdiArea(this)) {
  mdi_area_->setObjectName(QStringLiteral("mdiArea"));
  mdi_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  resize(1024, 720);
}

}  // namespace ui_qt
