// Lists and report grids draw their watermark picture behind the rows, where its alignment
// code puts it; the program's own logo is among the pictures it ships.
#include <QAbstractItemView>
#include <QDir>
#include <QImage>
#include <QStackedWidget>

#include "platform/ui/ui.h"
#include "platform/ui_qt/pictures.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

class ListsForm : public ui::Form {
 public:
  ListsForm() : ui::Form("frmListas") {
    SetCaption("Listas");
    ui::Placement(*this).wide(rptGrade).wide(lvwLista);
    lvwLista.SetView(ui::lvwReport);
    lvwLista.AddColumn(-1, "", "Nome", 2000);
    rptGrade.Columns().Add(0, "Nome", 2000);
  }
  ui::ReportControl rptGrade{this, "rptGrade"};
  ui::ListView lvwLista{this, "lvwLista"};
};

QColor centre_of(QWidget* viewport) {
  const QImage shot = viewport->grab().toImage();
  return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

QWidget* viewport_in(QWidget* w) {
  if (auto* view = qobject_cast<QAbstractItemView*>(w)) return view->viewport();
  if (auto* stack = qobject_cast<QStackedWidget*>(w))
    return qobject_cast<QAbstractItemView*>(stack->currentWidget())->viewport();
  return nullptr;
}

TEST_F(QtHostTest, ListsAndGridsDrawTheirWatermarkBehindTheRows) {
  EXPECT_FALSE(ui_qt::load_picture("logo_watermark.png").isNull());
  const QString path = QDir::temp().filePath("voq_watermark_test.png");
  QImage red(40, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(path));

  ListsForm form;
  form.Show();
  settle();
  QWidget* grid = viewport_in(widget_of(host, form.rptGrade));
  QWidget* list = viewport_in(widget_of(host, form.lvwLista));
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(centre_of(grid), QColor(Qt::red));
  // Solid and centred: the middle of each view shows the picture.
  form.rptGrade.SetWatermark(path.toStdString(), 0, 2);
  form.lvwLista.SetWatermark(path.toStdString(), 0, 2);
  settle();
  EXPECT_EQ(centre_of(grid), QColor(Qt::red));
  EXPECT_EQ(centre_of(list), QColor(Qt::red));
  // Faint: a tint of the list's base, not the picture's own colour.
  form.rptGrade.SetWatermark(path.toStdString(), 20, 2);
  settle();
  const QColor faint = centre_of(grid);
  EXPECT_NE(faint, QColor(Qt::red));
  EXPECT_GT(faint.red(), faint.green());
  // Top left: the centre goes back to the base colour.
  form.lvwLista.SetWatermark(path.toStdString(), 0, 0);
  settle();
  EXPECT_NE(centre_of(list), QColor(Qt::red));
  EXPECT_EQ(list->grab().toImage().pixelColor(2, 2), QColor(Qt::red));
  form.Unload();
  QFile::remove(path);
}

}  // namespace
}  // namespace ui_qt_test
