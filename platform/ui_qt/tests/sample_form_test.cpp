// A sample form driven through Qt itself (mouse clicks and key strokes sent to the widgets, not
// to the model): the model must see the events in the desktop's order, and the widgets must
// show what the model holds. The form is also rendered offscreen to a PNG beside the test.
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <set>

#include "platform/ui/ui.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

class SampleForm : public ui::Form {
 public:
  explicit SampleForm(Log& log) : ui::Form("frmSample_Cliente"), log_(log) {
    SetCaption("Cadastro de clientes");
    lblNome.set_layout(cell(0, 0));
    txtNome.set_layout(cell(0, 1));
    lblCidade.set_layout(cell(1, 0));
    txtCidade.set_layout(cell(1, 1));
    cboEstado.set_layout(cell(2, 1, 1, 1, "Estado"));
    tabDados.set_layout(cell(3, 0, 1, 2));
    cmdOk.set_layout(cell(4, 0));
    cmdCancelar.set_layout(cell(4, 1));
    tabDados.SetTabCaption(0, "Itens");
    tabDados.SetTabCaption(1, "Observações");
    grdItens.SetContainer(&tabDados, 0);
    txtObs.SetContainer(&tabDados, 1);
    txtObs.SetMultiLine(true);
    cmdOk.SetDefault(true);
    cmdCancelar.SetCancel(true);
    for (const char* uf : {"MG", "RJ", "SP"}) cboEstado.AddItem(uf);
    grdItens.SetTextMatrix(0, 1, "Produto");
    grdItens.SetTextMatrix(0, 2, "Quantidade");
    grdItens.SetTextMatrix(1, 1, "Parafuso");
    grdItens.SetTextMatrix(1, 2, "10");
    grdItens.SetTextMatrix(2, 1, "Porca");
    grdItens.SetTextMatrix(2, 2, "25");

    for (ui::TextBox* box : {&txtNome, &txtCidade}) watch_text(*box);
    watch_focus(cboEstado);
    watch_focus(grdItens);
    watch_focus(tabDados);
    watch_focus(cmdOk);
    cboEstado.Click = [this] { note("cboEstado_Click " + cboEstado.Text()); };
    cboEstado.DropDown = [this] { note("cboEstado_DropDown"); };
    grdItens.RowColChange = [this] {
      note("grdItens_RowColChange " + std::to_string(grdItens.Row()) + "," +
           std::to_string(grdItens.Col()));
    };
    grdItens.Click = [this] { note("grdItens_Click"); };
    tabDados.TabClick = [this](int previous) {
      note("tabDados_Click " + std::to_string(previous));
    };
    cmdOk.Click = [this] { note("cmdOk_Click"); };
    cmdCancelar.Click = [this] { note("cmdCancelar_Click"); };
  }

  ui::Label lblNome{this, "lblNome", "&Nome:"};
  ui::TextBox txtNome{this, "txtNome"};
  ui::Label lblCidade{this, "lblCidade", "Cidade:"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::ComboBox cboEstado{this, "cboEstado"};
  ui::TabControl tabDados{this, "tabDados", 2};
  ui::FlexGrid grdItens{this, "grdItens", 3, 3};
  ui::TextBox txtObs{this, "txtObs"};
  ui::CommandButton cmdOk{this, "cmdOk", "&OK"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  bool refuse_empty_name = false;  // txtNome_Validate keeps the focus while the name is empty

 private:
  void note(std::string what) { log_.push_back(std::move(what)); }
  void watch_focus(ui::Control& c) {
    const std::string n = c.Name();
    c.GotFocus = [this, n] { note(n + "_GotFocus"); };
    c.LostFocus = [this, n] { note(n + "_LostFocus"); };
  }
  void watch_text(ui::TextBox& box) {
    const std::string n = box.Name();
    watch_focus(box);
    box.Validate = [this, n, &box](bool& Cancel) {
      note(n + "_Validate");
      if (n == "txtNome" && refuse_empty_name && box.Text().empty()) Cancel = true;
    };
    box.Change = [this, n, &box] { note(n + "_Change " + box.Text()); };
    box.KeyDown = [this, n](int& KeyCode, int) { note(n + "_KeyDown " + std::to_string(KeyCode)); };
    box.KeyPress = [this, n](int& KeyAscii) { note(n + "_KeyPress " + std::to_string(KeyAscii)); };
    box.KeyUp = [this, n](int& KeyCode, int) { note(n + "_KeyUp " + std::to_string(KeyCode)); };
  }

  Log& log_;
};

class SampleFormTest : public QtHostTest {
 protected:
  void SetUp() override {
    form.Show();
    settle();
    log.clear();
  }

  template <class W>
  W* w(const ui::Control& c) {
    return widget_as<W>(host, c);
  }
  QPoint cell_center(QTableView* table, int row, int col) {
    return table->visualRect(table->model()->index(row, col)).center();
  }

  Log log;
  SampleForm form{log};
};

TEST_F(SampleFormTest, RendersToAPicture) {
  ui_qt::FormView* view = host.view(form);
  ASSERT_NE(view, nullptr);
  view->flush();
  settle();
  const QImage picture = view->window()->grab().toImage();
  const QString path = QDir(QStringLiteral(VOQ_UI_QT_TEST_OUTPUT)).filePath("sample_form.png");
  ASSERT_TRUE(picture.save(path));
  // Something was drawn: captions, fields and the grid give many colours, not a blank window.
  std::set<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 3) {
    for (int x = 0; x < picture.width(); x += 3) colours.insert(picture.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 8u);
  EXPECT_EQ(view->window()->windowTitle(), QStringLiteral("Cadastro de clientes"));
  // Laid out from the hints: the caption beside the combo, the tab below the fields.
  EXPECT_LT(w<QLineEdit>(form.txtNome)->y(), w<QLineEdit>(form.txtCidade)->y());
  EXPECT_LT(w<QLineEdit>(form.txtCidade)->y(), w<QComboBox>(form.cboEstado)->y());
  EXPECT_LT(w<QComboBox>(form.cboEstado)->y(), w<QTabWidget>(form.tabDados)->y());
  // The tab's caption, with the access key the window gave it.
  EXPECT_EQ(w<QTabWidget>(form.tabDados)->tabText(1).remove(QLatin1Char('&')),
            QStringLiteral("Observações"));
}

TEST_F(SampleFormTest, TypingThroughQtFiresKeysThenChange) {
  ASSERT_TRUE(form.txtNome.has_focus());
  QLineEdit* nome = w<QLineEdit>(form.txtNome);
  QTest::keyClicks(nome, "Jo");
  EXPECT_EQ(log, (Log{"txtNome_KeyDown 74", "txtNome_KeyPress 74", "txtNome_Change J",
                      "txtNome_KeyUp 74", "txtNome_KeyDown 79", "txtNome_KeyPress 111",
                      "txtNome_Change Jo", "txtNome_KeyUp 79"}));
  EXPECT_EQ(form.txtNome.Text(), "Jo");
  EXPECT_EQ(nome->text(), QStringLiteral("Jo"));
  EXPECT_EQ(nome->cursorPosition(), 2);

  // Backspace and an accented letter go through the model too.
  QTest::keyClick(nome, Qt::Key_Backspace);
  // QTest knows no keys beyond ASCII: the key event a Portuguese keyboard sends for "ã".
  QTest::sendKeyEvent(QTest::Click, nome, Qt::Key_Atilde, QStringLiteral("ã"), Qt::NoModifier);
  EXPECT_EQ(form.txtNome.Text(), "Jã");
  EXPECT_EQ(nome->text(), QStringLiteral("Jã"));
}

TEST_F(SampleFormTest, ClickingElsewhereValidatesAndMovesTheFocus) {
  QLineEdit* cidade = w<QLineEdit>(form.txtCidade);
  QTest::mouseClick(cidade, Qt::LeftButton);
  EXPECT_EQ(log, (Log{"txtNome_Validate", "txtNome_LostFocus", "txtCidade_GotFocus"}));
  EXPECT_TRUE(form.txtCidade.has_focus());
  EXPECT_EQ(host.view(form)->window()->focusWidget(), cidade);

  // A Validate that cancels keeps the focus where it was, in the model and in Qt.
  log.clear();
  QTest::mouseClick(w<QLineEdit>(form.txtNome), Qt::LeftButton);
  form.refuse_empty_name = true;
  log.clear();
  QTest::mouseClick(cidade, Qt::LeftButton);
  EXPECT_EQ(log, (Log{"txtNome_Validate"}));
  EXPECT_TRUE(form.txtNome.has_focus());
  EXPECT_EQ(host.view(form)->window()->focusWidget(), w<QLineEdit>(form.txtNome));
  // Nor does a button behind a refusing Validate get its Click.
  QTest::mouseClick(w<QPushButton>(form.cmdOk), Qt::LeftButton);
  EXPECT_EQ(log, (Log{"txtNome_Validate", "txtNome_Validate"}));
}

TEST_F(SampleFormTest, ComboGridTabAndButtonReachTheModelInOrder) {
  QComboBox* estado = w<QComboBox>(form.cboEstado);
  QTest::mouseClick(estado, Qt::LeftButton);  // focus, then Qt opens the list
  settle();
  ASSERT_TRUE(estado->view()->isVisible());
  // A drop-down ignores a release that comes quicker than a double click after it opened.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QListView* list = qobject_cast<QListView*>(estado->view());
  ASSERT_NE(list, nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(list->model()->index(2, 0)).center());
  settle();
  EXPECT_EQ(form.cboEstado.ListIndex(), 2);
  EXPECT_EQ(estado->currentIndex(), 2);
  // The arrow key walks the list through the model as well.
  QTest::keyClick(estado, Qt::Key_Up);
  EXPECT_EQ(form.cboEstado.Text(), "RJ");
  EXPECT_EQ(estado->currentText(), QStringLiteral("RJ"));

  QTableView* grid = w<QTableView>(form.grdItens);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell_center(grid, 2, 2));
  EXPECT_EQ(form.grdItens.Row(), 2);
  EXPECT_EQ(grid->currentIndex().row(), 2);

  QTabWidget* tabs = w<QTabWidget>(form.tabDados);
  QTabBar* bar = tabs->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(form.tabDados.Tab(), 1);
  EXPECT_EQ(tabs->currentIndex(), 1);

  QTest::mouseClick(w<QPushButton>(form.cmdOk), Qt::LeftButton);

  EXPECT_EQ(log, (Log{"txtNome_Validate", "txtNome_LostFocus", "cboEstado_GotFocus",
                      "cboEstado_DropDown", "cboEstado_Click SP", "cboEstado_Click RJ",
                      "cboEstado_LostFocus", "grdItens_GotFocus", "grdItens_RowColChange 2,2",
                      "grdItens_Click", "grdItens_LostFocus", "tabDados_GotFocus",
                      "tabDados_Click 0", "tabDados_LostFocus", "cmdOk_GotFocus", "cmdOk_Click"}));
}

TEST_F(SampleFormTest, EnterAndEscReachTheDefaultAndCancelButtons) {
  QLineEdit* nome = w<QLineEdit>(form.txtNome);
  QTest::keyClick(nome, Qt::Key_Return);
  QTest::keyClick(nome, Qt::Key_Escape);
  EXPECT_EQ(log, (Log{"cmdOk_Click", "cmdCancelar_Click"}));
  // Tab moves the focus through the model's tab order.
  log.clear();
  QTest::keyClick(nome, Qt::Key_Tab);
  EXPECT_EQ(log, (Log{"txtNome_Validate", "txtNome_LostFocus", "txtCidade_GotFocus"}));
  EXPECT_EQ(host.view(form)->window()->focusWidget(), w<QLineEdit>(form.txtCidade));
}

TEST_F(SampleFormTest, CodeChangesShowInTheWidgets) {
  form.txtCidade.SetText("Belo Horizonte");
  form.cboEstado.SetListIndex(0);
  form.cmdOk.SetEnabled(false);
  form.grdItens.SetTextMatrix(1, 1, "Arruela");
  form.txtObs.SetVisible(false);
  settle();
  EXPECT_EQ(w<QLineEdit>(form.txtCidade)->text(), QStringLiteral("Belo Horizonte"));
  EXPECT_EQ(w<QComboBox>(form.cboEstado)->currentText(), QStringLiteral("MG"));
  EXPECT_FALSE(w<QPushButton>(form.cmdOk)->isEnabled());
  QTableView* grid = w<QTableView>(form.grdItens);
  EXPECT_EQ(grid->model()->index(1, 1).data().toString(), QStringLiteral("Arruela"));
  EXPECT_TRUE(widget_of(host, form.txtObs)->isHidden());
  // A disabled button takes no click: nothing reaches the model.
  log.clear();
  QTest::mouseClick(w<QPushButton>(form.cmdOk), Qt::LeftButton);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace ui_qt_test
