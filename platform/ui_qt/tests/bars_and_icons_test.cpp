// The toolbars on their dock lines, the highlighted control reaching the model, and the list
// view's large icons.
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>

#include "platform/ui/ui.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

using namespace ui;

// The form that the tests share: three toolbars with one button each, two of them on the same
// line, and an icon list of two items, one with an icon key and one without. The members are
// declared below the constructor but are built before its body runs. The image list stands before
// the list view that points to it, so it is destroyed after it.
class DockForm : public Form {
 public:
  DockForm() : Form("frmSample_Linhas") {
    CommandBar& padrao = cbsBarras.Add("Padrão");
    padrao.Controls().Add(xtpControlButton, 1, "Novo").SetDescriptionText("Novo registro");
    CommandBar& cadastros = cbsBarras.Add("Cadastros");
    cadastros.Controls().Add(xtpControlButton, 2, "Clientes");
    cbsBarras.Add("Relatórios").Controls().Add(xtpControlButton, 3, "Vendas");
    // Puts the second bar on the first one's line; the third keeps a line below them, which the
    // position checks rely on.
    cbsBarras.DockRightOf(cadastros, padrao);
    lvwIcones.SetView(lvwIcon);
    imgGrandes.SetImageSize(32, 32);
    imgGrandes.Add(-1, "SITE", "SITE");
    lvwIcones.SetIcons(&imgGrandes);
    lvwIcones.AddItem(-1, "A", "Meus Dados").SetIcon("SITE");
    lvwIcones.AddItem(-1, "B", "Parâmetros do Sistema");
  }
  CommandBars cbsBarras{this, "cbsBarras"};
  ImageList imgGrandes{this, "imgGrandes"};
  ListView lvwIcones{this, "lvwIcones"};
};

class BarsAndIconsTest : public QtHostTest {
 protected:
  // Toolbars and list widgets are looked up in the host, so the form must be shown and its queued
  // work done before a test body starts.
  void SetUp() override {
    form.Show();
    settle();
  }
  // Finds a toolbar by its title among the widgets that exist now, and gives null when there is
  // none. Hidden toolbars are found too.
  QToolBar* toolbar(const char* title) {
    for (QToolBar* t : widget_of(host, form.cbsBarras)->findChildren<QToolBar*>())
      if (t->windowTitle() == QString::fromUtf8(title)) return t;
    return nullptr;
  }
  // Positions are taken relative to the bars' widget, so that toolbars with different parents can
  // be compared.
  QPoint at(QWidget* w) { return w->mapTo(widget_of(host, form.cbsBarras), QPoint()); }

  DockForm form;
};

TEST_F(BarsAndIconsTest, ToolbarsOfOneLineStandSideBySideAndHideThroughTheModel) {
  QToolBar* padrao = toolbar("Padrão");
  QToolBar* cadastros = toolbar("Cadastros");
  QToolBar* relatorios = toolbar("Relatórios");
  ASSERT_TRUE(padrao && cadastros && relatorios);
  EXPECT_EQ(at(padrao).y(), at(cadastros).y());
  EXPECT_LT(at(padrao).x(), at(cadastros).x());
  EXPECT_GT(at(relatorios).y(), at(padrao).y());
  // Item() counts from 1, so 3 is the bar added last.
  form.cbsBarras.user_show_bar(form.cbsBarras.Item(3), false);
  settle();
  // Looked up again, so that the checks do not depend on pointers taken before the model changed.
  ASSERT_NE(toolbar("Relatórios"), nullptr);
  EXPECT_TRUE(toolbar("Relatórios")->isHidden());
  EXPECT_FALSE(toolbar("Padrão")->isHidden());
}

// A right click on a toolbar offers every toolbar to show or hide and the moves of that one.
TEST_F(BarsAndIconsTest, TheRightClickMenuMovesTheToolbarUnderThePointer) {
  QStringList offered;
  // Set before the click, because the menu is expected to keep the test inside sendEvent() until
  // it closes. The callback notes the texts and then chooses the move with the keyboard, as a user
  // would.
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return ADD_FAILURE() << "no menu came up";
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) offered << a->text();
    for (QAction* a : menu->actions()) {
      if (a->text() == QStringLiteral("Mover para a linha de baixo")) {
        menu->setActiveAction(a);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
      }
    }
    // Reached only when the wanted entry is missing: the menu is closed so that the test fails on
    // its checks instead of waiting.
    menu->close();
  });
  QToolBar* cadastros = toolbar("Cadastros");
  ASSERT_NE(cadastros, nullptr);
  // The event goes to the button and not to the toolbar, so the bar to move has to be worked out
  // from the widget under the pointer.
  QWidget* button = cadastros->widgetForAction(cadastros->actions().at(0));
  QContextMenuEvent click(QContextMenuEvent::Mouse, button->rect().center(),
                          button->mapToGlobal(button->rect().center()));
  QApplication::sendEvent(button, &click);
  settle();
  // Three entries to show or hide the bars, in the order they were added, followed by the four
  // moves.
  EXPECT_EQ(offered, (QStringList{"Padrão", "Cadastros", "Relatórios", "Mover para a linha de cima",
                                  "Mover para a linha de baixo", "Mover para a esquerda",
                                  "Mover para a direita"}));
  // A line of its own, between the first line and the last toolbar's.
  EXPECT_EQ(form.cbsBarras.Item(2).DockRow(), 1);
  // The last bar is pushed down to row 2, since the moved bar now has row 1 to itself.
  EXPECT_EQ(form.cbsBarras.Item(3).DockRow(), 2);
  EXPECT_GT(at(toolbar("Cadastros")).y(), at(toolbar("Padrão")).y());
  EXPECT_LT(at(toolbar("Cadastros")).y(), at(toolbar("Relatórios")).y());
}

TEST_F(BarsAndIconsTest, TheControlUnderThePointerReachesTheModelUntilItLeaves) {
  QToolBar* padrao = toolbar("Padrão");
  ASSERT_NE(padrao, nullptr);
  // The pointer starts off the bars, wherever the window opened.
  QEvent left(QEvent::Leave);
  // Sent before the handler is attached, so that a leave at the start is not recorded.
  QApplication::sendEvent(padrao, &left);
  std::vector<std::string> seen;
  // A null control means that the pointer is on none of them; it is recorded as "-".
  form.cbsBarras.ControlSelected = [&](CommandBarControl* c) {
    seen.push_back(c ? c->DescriptionText() : "-");
  };
  padrao->actions().at(0)->hover();
  padrao->actions().at(0)->hover();  // still the same control: told once
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(padrao, &leave);
  // Two hovers and one leave give two entries, because the repeated hover adds nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"Novo registro", "-"}));
}

// An icon id is looked for in every list of the bars' icon store, in the order they were added.
TEST_F(BarsAndIconsTest, IconsComeFromAnyListOfTheStore) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("clientes.png"));
  QPixmap picture(32, 32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(file));
  ImageList small(&form, "imgPequenas");
  ImageList large(&form, "imgMaiores");
  // The tag is the id that icons are found by: 1 is in the first list and 7 in the second, so
  // finding 7 takes a search beyond the first list.
  small.Add(-1, "SAIR", "").tag = 1;
  large.Add(-1, "CLIENTES", file.toStdString()).tag = 7;
  form.cbsBarras.AddIcons(&small);
  form.cbsBarras.AddIcons(&large);
  // Adding the first list again leaves the count at 2.
  form.cbsBarras.AddIcons(&small);  // once in the store
  EXPECT_EQ(form.cbsBarras.IconLists().size(), 2u);
  // 7 is a tag and not a position, as the list that holds it has a single image.
  form.cbsBarras.Item(2).Controls().Item(1).SetIconId(7);
  settle();
  QToolBar* cadastros = toolbar("Cadastros");
  ASSERT_NE(cadastros, nullptr);
  EXPECT_FALSE(cadastros->actions().at(0)->icon().isNull());
  EXPECT_TRUE(toolbar("Padrão")->actions().at(0)->icon().isNull());  // icon id 0: none
}

TEST_F(BarsAndIconsTest, TheIconViewShowsLargeIconsAndDoubleClicksThroughTheModel) {
  std::string clicked;
  // The handler reads the selection, so the test also shows that the double click selected the
  // item in the model before DblClick ran.
  form.lvwIcones.DblClick = [&] {
    ListItem* item = form.lvwIcones.SelectedItem();
    clicked = item ? item->Key() : "";
  };
  QListWidget* icons = widget_as<QListWidget>(host, form.lvwIcones);
  ASSERT_NE(icons, nullptr);
  EXPECT_TRUE(icons->isVisible());
  EXPECT_EQ(icons->viewMode(), QListView::IconMode);
  // The size comes from the image list set on the form, 32 by 32.
  EXPECT_EQ(icons->iconSize(), QSize(32, 32));
  ASSERT_EQ(icons->count(), 2);
  EXPECT_EQ(icons->item(1)->text(), QStringLiteral("Parâmetros do Sistema"));
  EXPECT_FALSE(icons->item(1)->icon().isNull());  // no picture: the style's icon stands in
  // Clicks the second item, whose key is "B"; the first would give "A".
  real_double_click(icons->viewport(), icons->visualItemRect(icons->item(1)).center());
  EXPECT_EQ(clicked, "B");

  // The report view is a different widget class, so the widget has to be asked for again after the
  // switch. Both items must still be there as rows.
  form.lvwIcones.SetView(lvwReport);
  settle();
  QTreeView* rows = widget_as<QTreeView>(host, form.lvwIcones);
  ASSERT_NE(rows, nullptr);
  EXPECT_TRUE(rows->isVisible());
  EXPECT_EQ(rows->model()->rowCount(), 2);
}

}  // namespace
}  // namespace ui_qt_test
