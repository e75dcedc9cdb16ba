// The page view shows the current page as it prints, at the page's width, the whole page or a
// percentage, and follows the form's paging.
#include "platform/ui/page_view.h"

#include <QScrollArea>
#include <QScrollBar>

#include "platform/ui/form.h"
#include "platform/ui/placement.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

class PagesForm : public ui::Form {
 public:
  PagesForm() : ui::Form("frmPaginas") { ui::Placement(*this).wide(pgvView); }
  ui::PageView pgvView{this, "pgvView"};
};

std::shared_ptr<reports::RenderedReport> two_pages() {
  auto r = std::make_shared<reports::RenderedReport>();
  for (int i = 0; i < 2; ++i) {
    reports::Page page;
    reports::Box box;
    box.box = {i == 0 ? 100.0 : 400.0, 100, 100, 100};  // the first page's box on the left
    box.filled = true;
    box.fill = {0, 0, 0};
    page.items.push_back(box);
    page.items.push_back(
        reports::TextRun{{300, 40, 100, 10}, "Página " + std::to_string(i + 1), {}});
    page.items.push_back(reports::TextRun{{40, 40, 100, 10}, "Relatório", {}});
    r->pages.push_back(page);
  }
  return r;
}

// The sheet as drawn.
QImage sheet_image(QScrollArea* area) { return area->widget()->grab().toImage(); }

TEST_F(QtHostTest, PageViewDrawsTheCurrentPageAtItsZoom) {
  PagesForm form;
  form.Show();
  settle();
  auto* area = widget_as<QScrollArea>(host, form.pgvView);
  ASSERT_NE(area, nullptr);
  area->window()->resize(900, 700);
  settle();
  form.pgvView.SetPages(two_pages());
  settle();
  EXPECT_EQ(form.pgvView.CurrentPage(), 1);

  // Page width: the sheet is as wide as the view's room; a point is width / 595.28 pixels.
  QWidget* sheet = area->widget();
  const int room = area->viewport()->width();
  EXPECT_NEAR(sheet->width(), room - 24, 2);
  double scale = sheet->width() / 595.28;
  QImage image = sheet_image(area);
  EXPECT_LT(qGray(image.pixel(150 * scale, 150 * scale)), 50);
  EXPECT_GT(qGray(image.pixel(450 * scale, 150 * scale)), 200);

  // Paging shows the second page; the box moved to the right.
  EXPECT_EQ(form.pgvView.Text(), "Relatório  Página 1\n");
  form.pgvView.ShowPage(5);
  EXPECT_EQ(form.pgvView.CurrentPage(), 2);
  EXPECT_EQ(form.pgvView.Text(), "Relatório  Página 2\n");
  settle();
  image = sheet_image(area);
  EXPECT_GT(qGray(image.pixel(150 * scale, 150 * scale)), 200);
  EXPECT_LT(qGray(image.pixel(450 * scale, 150 * scale)), 50);

  // Whole page: all of the page's height in the view; 200 %: twice the screen's size.
  form.pgvView.SetZoom(ui::pvZoomWholePage);
  settle();
  EXPECT_LE(sheet->height(), area->viewport()->height());
  form.pgvView.SetZoom(200);
  settle();
  EXPECT_NEAR(sheet->width(), 595.28 * sheet->logicalDpiX() / 72.0 * 2, 2);
  EXPECT_TRUE(area->verticalScrollBar()->maximum() > 0);

  form.pgvView.SetPages(nullptr);
  EXPECT_EQ(form.pgvView.CurrentPage(), 0);
  form.Unload();
}

}  // namespace
}  // namespace ui_qt_test
