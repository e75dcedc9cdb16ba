// Columns of lists and report grids on screen: never narrower than their header's text or than
// their content (up to a limit) asks, the key columns of no width not shown, and the widths the
// user drags kept when the rows are filled again.
#include "platform/ui_qt/column_widths.h"

#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTreeView>

#include "platform/ui/ui.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

class ColumnsForm : public ui::Form {
 public:
  ColumnsForm() : ui::Form("frmColunas") {
    ui::Placement(*this).wide(rptFuncoes).wide(lvwUsuarios);
    // Report grid widths are pixels: 5 is far too narrow for either header.
    rptFuncoes.Columns().Add(0, "Descrição da Função", 5);
    rptFuncoes.Columns().Add(1, "Login", 5);
    ui::ReportRecord& record = rptFuncoes.Records().Add();
    record.AddItem("Cadastro de clientes e fornecedores com endereço completo");
    ui::ReportRecordItem& login = record.AddItem("ADMINISTRADOR");
    login.SetHasCheckbox(true);
    rptFuncoes.Populate();
    lvwUsuarios.SetView(ui::lvwReport);
    lvwUsuarios.AddColumn(-1, "nome", "Nome", 300);
    lvwUsuarios.AddColumn(-1, "chave", "Chave", 0);  // a key kept out of sight
    lvwUsuarios.AddColumn(-1, "cidade", "Cidade", 1500);
    ui::ListItem& item = lvwUsuarios.AddItem(-1, "k1", "MARIA");
    item.SetSubItems(1, "#000000001");
  }
  ui::ReportControl rptFuncoes{this, "rptFuncoes"};
  ui::ListView lvwUsuarios{this, "lvwUsuarios"};
};

class ColumnWidthsTest : public QtHostTest {
 protected:
  void SetUp() override {
    form.Show();
    host.view(form)->flush();
    settle();
  }
  void TearDown() override { form.Unload(); }
  ColumnsForm form;
};

TEST_F(ColumnWidthsTest, HeadersAndContentFitAndKeysStayHidden) {
  auto* report = widget_as<QTreeView>(host, form.rptFuncoes);
  ASSERT_NE(report, nullptr);
  QHeaderView* header = report->header();
  for (int c = 0; c < 2; ++c) {
    EXPECT_GE(header->sectionSize(c), ui_qt::header_text_width(*header, c)) << c;
  }
  // The check box drawn beside the text has its room too.
  EXPECT_GE(header->sectionSize(1), report->fontMetrics().horizontalAdvance("ADMINISTRADOR") +
                                        report->style()->pixelMetric(QStyle::PM_IndicatorWidth));
  // Long content stops at a limit instead of widening the window without end.
  EXPECT_LE(header->sectionSize(0), 340);
  auto* list = widget_as<QTreeView>(host, form.lvwUsuarios);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->header()->isSectionHidden(0));
  EXPECT_TRUE(list->header()->isSectionHidden(1));

  // A width the user dragged stays when the same columns are filled again.
  report->header()->resizeSection(0, 333);
  form.rptFuncoes.Records().Add().AddItem("Outra função");
  form.rptFuncoes.Populate();
  host.view(form)->flush();
  settle();
  EXPECT_EQ(report->header()->sectionSize(0), 333);
  EXPECT_GE(report->header()->sectionSize(1), ui_qt::header_text_width(*header, 1));
  list->header()->resizeSection(0, 444);
  form.lvwUsuarios.AddItem(-1, "k2", "JOÃO");
  host.view(form)->flush();
  settle();
  EXPECT_EQ(list->header()->sectionSize(0), 444);
}

// Widths asked as shares (75 and 25) divide the grid's width three to one.
TEST_F(QtHostTest, ReportColumnsShareTheWidthInProportion) {
  ui::Form form("frmPendencias");
  ui::ReportControl rpt(&form, "rptPendencias");
  ui::Placement(form).wide(rpt);
  rpt.Columns().Add(0, "Descrição", 75);
  rpt.Columns().Add(1, "Posição", 25);
  rpt.Columns().Add(2, "", 0).SetVisible(false);
  rpt.Populate();
  form.Show();
  host.view(form)->flush();
  QWidget* window = host.view(form)->window();
  window->resize(800, 400);
  settle();
  auto* view = widget_as<QTreeView>(host, rpt);
  ASSERT_NE(view, nullptr);
  const int first = view->header()->sectionSize(0);
  const int second = view->header()->sectionSize(1);
  EXPECT_NEAR(first, 3 * second, 8);
  EXPECT_NEAR(first + second, view->header()->viewport()->width(), 2);
  form.Unload();
}

// A form destroyed while still loaded (a dialog owned by the code that opened it) leaves its
// list's view to Qt until the event loop deletes it; in between the view may lay itself out
// again and must find no rows or columns of the list that is gone.
TEST_F(QtHostTest, AListViewGoneBeforeItsWidgetLeavesTheWidgetNothingToRead) {
  QPointer<QTreeView> list;
  {
    ColumnsForm gone;
    gone.Show();
    host.view(gone)->flush();
    settle();
    list = widget_as<QTreeView>(host, gone.lvwUsuarios);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 1);
  }
  ASSERT_FALSE(list.isNull());  // deleted on the next turn of the event loop
  EXPECT_EQ(list->model()->rowCount(), 0);
  EXPECT_EQ(list->model()->columnCount(), 0);
  EXPECT_FALSE(list->model()->headerData(0, Qt::Horizontal).isValid());
  list->header()->sizeHint();  // what a pending layout asks
}

}  // namespace
}  // namespace ui_qt_test
