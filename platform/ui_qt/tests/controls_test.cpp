// Each kind of control through Qt: the widget shows what the model holds, and what the user
// does on the widget reaches the model's entry points (never the widget's own state first).
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "platform/ui/ui.h"
#include "platform/ui_qt/main_window.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

using namespace ui;

// The handlers write their names into a log owned by the caller, so one comparison checks which
// events came and in what order. The form keeps a reference to that log, which must therefore
// outlive it.
class ControlsForm : public Form {
 public:
  explicit ControlsForm(Log& log) : Form("frmSample_Controles"), log_(log) {
    // The starting values are set before any handler is attached, so they cannot reach the log
    // whatever events they raise.
    optPessoa.SetValue(true);
    for (const char* e : {"Azul", "Verde", "Vermelho"}) lstCores.AddItem(e);
    lstCores.SetStyle(vbListBoxCheckbox);
    // The negative entry in the number test depends on this setting.
    numPreco.SetAllowNegative(false);
    numPreco.SetValue(10);
    on(lblTitulo, "lblTitulo");
    on(cmdSalvar, "cmdSalvar");
    on(chkAtivo, "chkAtivo");
    on(optPessoa, "optPessoa");
    on(optEmpresa, "optEmpresa");
    on(lstCores, "lstCores");
    lblTitulo.DblClick = [this] { note("lblTitulo_DblClick"); };
    lstCores.DblClick = [this] { note("lstCores_DblClick"); };
    lstCores.ItemCheck = [this](int item) { note("lstCores_ItemCheck " + std::to_string(item)); };
    numPreco.Change = [this] { note("numPreco_Change " + std::to_string(numPreco.Value())); };
    numPreco.LostFocus = [this] { note("numPreco_LostFocus"); };
  }

  Label lblTitulo{this, "lblTitulo", "Controles"};
  CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  CheckBox chkAtivo{this, "chkAtivo", "Ativo"};
  OptionButton optPessoa{this, "optPessoa", "Pessoa"};
  OptionButton optEmpresa{this, "optEmpresa", "Empresa"};
  ListBox lstCores{this, "lstCores"};
  NumericEdit numPreco{this, "numPreco", 2};
  TextBox txtOutro{this, "txtOutro"};

 private:
  void note(std::string what) { log_.push_back(std::move(what)); }
  // The name is captured by value because the parameter is gone by the time a click runs the
  // handler. Double clicks and changes have handlers of their own, since only Click is wired here.
  void on(Control& c, std::string name) {
    c.Click = [this, name] { note(name + "_Click"); };
  }
  // Declared after the controls, so it is bound after they are built. The handlers that use it are
  // attached later still, in the constructor's body.
  Log& log_;
};

class ControlsTest : public QtHostTest {
 protected:
  void SetUp() override {
    form.Show();
    settle();
    // Whatever showing the form raised is dropped, so each test's expected log starts with its own
    // first action.
    log.clear();
  }
  template <class W>
  W* w(const Control& c) {
    return widget_as<W>(host, c);
  }

  // The order of these two members matters: the form takes a reference to the log while it is
  // built, and members are destroyed in reverse, so the log is still there when the form goes.
  Log log;
  ControlsForm form{log};
};

// The family name alone would not be enough. With the typewriter hint and the fixed pitch flag,
// Qt's font matching still looks for a face with equal character widths where Courier New is not
// installed.
TEST_F(ControlsTest, AFontNameReachesTheWidgetAndATypewriterFaceStaysFixedPitch) {
  form.txtOutro.SetFontName("Courier New");
  settle();
  const QFont font = w<QLineEdit>(form.txtOutro)->font();
  EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
  EXPECT_EQ(font.styleHint(), QFont::TypeWriter);
  EXPECT_TRUE(font.fixedPitch());
}

// A disabled field painted with the button face is drawn in the palette's button colour.
TEST_F(ControlsTest, ADisabledFieldInButtonFaceIsDrawnInThePalettesButtonColour) {
  form.txtOutro.SetText("000123");
  form.txtOutro.SetEnabled(false);
  // The expected colour is read from the application's palette and not written as a number, so the
  // test holds under any palette with a light button colour.
  form.txtOutro.SetBackColor(0x8000000F);
  settle();
  auto* edit = w<QLineEdit>(form.txtOutro);
  const QColor button = QApplication::palette().color(QPalette::Button);
  EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base), button);
  // Checked first so that the pixel test below means something: with a dark button colour, a dark
  // pixel would be the right result.
  EXPECT_GT(button.lightness(), 100);
  const QImage shot = edit->grab().toImage();
  // The palette only says what should be drawn, so a pixel of the grabbed image is tested too. It
  // lies four pixels in from the right edge at half height, inside the field's border.
  EXPECT_GT(QColor(shot.pixel(shot.width() - 4, shot.height() / 2)).lightness(), 100);
}

// Both directions are covered: a click on the widget must change the model, and a value set in the
// model must show on the widget with no event loop turn in between.
TEST_F(ControlsTest, CheckAndOptionWidgetsTurnOnlyThroughTheModel) {
  QCheckBox* ativo = w<QCheckBox>(form.chkAtivo);
  QTest::mouseClick(ativo, Qt::LeftButton);
  EXPECT_EQ(form.chkAtivo.Value(), vbChecked);
  EXPECT_EQ(ativo->checkState(), Qt::Checked);
  // Setting the value from code raises Click just as the mouse does, which is why the log below
  // holds chkAtivo_Click twice.
  form.chkAtivo.SetValue(vbGrayed);
  EXPECT_EQ(ativo->checkState(), Qt::PartiallyChecked);

  // Choosing one option clears the other in the model, and both radio buttons follow. The option
  // that is cleared raises no Click, so the log gains just the one entry for optEmpresa.
  QTest::mouseClick(w<QRadioButton>(form.optEmpresa), Qt::LeftButton);
  EXPECT_TRUE(form.optEmpresa.Value());
  EXPECT_FALSE(form.optPessoa.Value());
  EXPECT_FALSE(w<QRadioButton>(form.optPessoa)->isChecked());
  EXPECT_TRUE(w<QRadioButton>(form.optEmpresa)->isChecked());
  EXPECT_EQ(log, (Log{"chkAtivo_Click", "chkAtivo_Click", "optEmpresa_Click"}));
}

// One row of the double click table. The control is picked by a function because the form belongs
// to the running test, and the position is worked out from the live widget. Where that function is
// empty, a default QPoint is passed on.
struct DoubleClickCase {
  const char* name;
  std::function<Control&(ControlsForm&)> control;
  std::function<QPoint(QWidget*)> where;
  Log events;
};

TEST_F(ControlsTest, ADoubleClickRaisesTheDesktopsEventsOnce) {
  const DoubleClickCase cases[] = {
      {"label",
       [](ControlsForm& f) -> Control& { return f.lblTitulo; },
       {},
       {"lblTitulo_Click", "lblTitulo_DblClick"}},
      // A button has no double click: two clicks.
      {"button",
       [](ControlsForm& f) -> Control& { return f.cmdSalvar; },
       {},
       {"cmdSalvar_Click", "cmdSalvar_Click"}},
      {"check box",
       [](ControlsForm& f) -> Control& { return f.chkAtivo; },
       {},
       {"chkAtivo_Click", "chkAtivo_Click"}},
      {"list entry",
       [](ControlsForm& f) -> Control& { return f.lstCores; },
       [](QWidget* w) {
         auto* list = static_cast<QListWidget*>(w);
         // Forty pixels to the right of the row's centre keeps clear of the check box at its left.
         // A hit on the box would put an ItemCheck into the log.
         return list->visualItemRect(list->item(1)).center() + QPoint(40, 0);
       },
       {"lstCores_Click", "lstCores_DblClick"}},
  };
  for (const DoubleClickCase& c : cases) {
    // The cases share one form, so the log is emptied before each; otherwise a case would also see
    // the events of those before it.
    log.clear();
    QWidget* target = widget_of(host, c.control(form));
    QPoint pos;
    // The position is asked of the list widget itself, before the target is swapped for its
    // viewport. The result is already in viewport coordinates, because visualItemRect() gives
    // those.
    if (c.where) pos = c.where(target);
    // A Qt item view takes its mouse events on the viewport, so clicks sent to the outer list
    // widget would miss the entries.
    if (auto* list = qobject_cast<QListWidget*>(target)) target = list->viewport();
    real_double_click(target, pos);
    EXPECT_EQ(log, c.events) << c.name;
  }
}

TEST_F(ControlsTest, ListBoxChecksOnItsBoxesAndSelectsOnItsTexts) {
  QListWidget* list = w<QListWidget>(form.lstCores);
  // Index 2 is the third entry, "Vermelho", as entries count from zero.
  const QRect second = list->visualItemRect(list->item(2));
  // Six pixels in from the left edge lands on the check box. One click there gives two events in a
  // fixed order: ItemCheck with the entry's index, then Click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    QPoint(second.left() + 6, second.center().y()));
  EXPECT_TRUE(form.lstCores.Selected(2));
  EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
  // This click lands on the text side of the same entry. It adds a plain Click to the log with no
  // second ItemCheck, and makes the entry the current one.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center() + QPoint(40, 0));
  EXPECT_TRUE(form.lstCores.Selected(2));  // the text does not untick it
  EXPECT_EQ(form.lstCores.ListIndex(), 2);
  EXPECT_EQ(log, (Log{"lstCores_ItemCheck 2", "lstCores_Click", "lstCores_Click"}));
}

// Typed text stays in the widget until the focus leaves. Only then is it read as a number, rounded
// to the field's two decimals, stored in the model and written back in the field's own format.
TEST_F(ControlsTest, NumberGoesToTheModelWhenTheUserMovesOn) {
  QLineEdit* preco = w<QLineEdit>(form.numPreco);
  EXPECT_EQ(preco->text(), QStringLiteral("10,00"));
  QTest::mouseClick(preco, Qt::LeftButton);
  preco->selectAll();
  // The point groups thousands and the comma marks decimals, so this reads as 1234.567. Two
  // decimals make it 1234.57, shown again as "1234,57" without the grouping point.
  QTest::keyClicks(preco, "1.234,567");
  EXPECT_EQ(form.numPreco.Value(), 10);  // still being typed
  QTest::mouseClick(w<QLineEdit>(form.txtOutro), Qt::LeftButton);
  EXPECT_EQ(form.numPreco.Value(), 1234.57);
  EXPECT_EQ(preco->text(), QStringLiteral("1234,57"));
  // Change comes before LostFocus, so a LostFocus handler already finds the new value. The six
  // decimals are how std::to_string prints a double.
  EXPECT_EQ(log, (Log{"numPreco_Change 1234.570000", "numPreco_LostFocus"}));

  // A negative number where none is allowed, and letters, leave the model's value.
  log.clear();
  QTest::mouseClick(preco, Qt::LeftButton);
  preco->selectAll();
  // Dropping just the minus and the letter would leave 5. The checks below ask for more: the
  // earlier value stays, the field shows it again, and no Change is raised.
  QTest::keyClicks(preco, "-5x");
  // Leaving by Tab must end the entry in the same way as the mouse click did above.
  QTest::keyClick(preco, Qt::Key_Tab);
  EXPECT_EQ(form.numPreco.Value(), 1234.57);
  EXPECT_EQ(preco->text(), QStringLiteral("1234,57"));
  EXPECT_EQ(log, (Log{"numPreco_LostFocus"}));
}

// No handlers here: the test reads values and texts directly. The mask has five places, a fixed
// dash and three more places, and the amount starts at zero.
class LineEditsForm : public Form {
 public:
  LineEditsForm() : Form("frmSample_Edicao") {}
  MaskedEdit mskCEP{this, "mskCEP", "#####-###"};
  NumericEdit numValor{this, "numValor", 2};
  TextBox txtOutro{this, "txtOutro"};
};

// Masked and numeric fields answer the keys and the pointer as any line edit; the mask is
// applied to what results.
TEST_F(QtHostTest, MaskedAndNumericFieldsEditLikeAnyLineEdit) {
  LineEditsForm form;
  form.Show();
  settle();
  auto* cep = widget_as<QLineEdit>(host, form.mskCEP);
  ASSERT_NE(cep, nullptr);
  // Eight bare digits are given and the mask adds the dash, so the field holds "01310-100".
  form.mskCEP.SetText("01310100");
  // A click between "013" and "10" puts the caret there: Backspace takes the "3".
  int x = 0;
  while (x < cep->width() && cep->cursorPositionAt(QPoint(x, cep->height() / 2)) < 3) ++x;
  QTest::mouseClick(cep, Qt::LeftButton, {}, QPoint(x, cep->height() / 2));
  EXPECT_EQ(form.mskCEP.SelStart(), 3);
  QTest::keyClick(cep, Qt::Key_Backspace);
  // Taking the "3" out of 01310100 leaves 0110100. Those seven digits are laid into the mask again
  // from the left, so one crosses the dash and the last place becomes empty.
  EXPECT_EQ(form.mskCEP.Text(), "01101-00_");
  // With everything selected, the next digit replaces the whole content. The mask stays, its other
  // places shown as underscores.
  QTest::keyClick(cep, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(cep, "2");
  EXPECT_EQ(cep->text(), QStringLiteral("2____-___"));
  QTest::keyClicks(cep, "2040");
  // The digits now read "22040-___" with the caret after the last one typed. Shift+Home selects
  // from there back to the start, so Delete empties the field.
  QTest::keyClick(cep, Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(cep, Qt::Key_Delete);
  EXPECT_EQ(form.mskCEP.Text(), "_____-___");
  QApplication::clipboard()->setText(QStringLiteral("04538-133"));
  QTest::keyClick(cep, Qt::Key_V, Qt::ControlModifier);
  // The pasted text carries its own dash, which must fall on the mask's dash and not take up a
  // digit's place. ClipText() then gives the digits without it.
  EXPECT_EQ(cep->text(), QStringLiteral("04538-133"));
  EXPECT_EQ(form.mskCEP.ClipText(), "04538133");

  // A digit typed into "0,00" replaces it; Ctrl+A and Ctrl+V work on an amount.
  auto* valor = widget_as<QLineEdit>(host, form.numValor);
  ASSERT_EQ(valor->text(), QStringLiteral("0,00"));
  QTest::mouseClick(valor, Qt::LeftButton);
  QTest::keyClicks(valor, "15");
  QTest::keyClick(valor, Qt::Key_Tab);
  EXPECT_EQ(form.numValor.Value(), 15);
  QTest::mouseClick(valor, Qt::LeftButton);
  QTest::keyClick(valor, Qt::Key_A, Qt::ControlModifier);
  // A pasted amount follows the same rules as a typed one: the point is grouping and the comma is
  // decimal, giving 1234.5 once Tab leaves the field.
  QApplication::clipboard()->setText(QStringLiteral("1.234,50"));
  QTest::keyClick(valor, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(valor, Qt::Key_Tab);
  EXPECT_EQ(form.numValor.Value(), 1234.5);
}

// A form with the three kinds of bars around a text box, which serves as the mark for where the
// bars must lie. The handlers capture the caller's log by reference, so it must outlive the form.
class BarsForm : public Form {
 public:
  explicit BarsForm(Log& log) : Form("frmSample_Barras") {
    mnuSalvar.SetShortcut("Ctrl+S");
    mnuSalvar.Click = [&log] { log.push_back("mnuSalvar_Click"); };
    mnuExcluir.SetEnabled(false);
    tlbFerramentas.AddButton(-1, "BNovo", "Novo");
    // The check style makes this button keep its state, so a click leaves it down and the handler
    // can report that.
    tlbFerramentas.AddButton(-1, "BNegrito", "Negrito", tbrCheck);
    tlbFerramentas.ButtonClick = [&log](ToolbarButton& b) {
      log.push_back("ButtonClick " + b.Key() + (b.Value() ? " down" : ""));
    };
    stbStatus.AddPanel(-1, "msg", "Pronto").SetAutoSize(sbrSpring);
    stbStatus.AddPanel(-1, "user", "admin");
    stbStatus.PanelClick = [&log](StatusPanel& p) { log.push_back("PanelClick " + p.Key()); };
    stbStatus.PanelDblClick = [&log](StatusPanel& p) { log.push_back("PanelDblClick " + p.Key()); };
  }
  // The parent menu is declared before its entries because they receive its address while they are
  // built.
  Menu mnuArquivo{this, "mnuArquivo", "&Arquivo"};
  Menu mnuSalvar{this, "mnuSalvar", "&Salvar", &mnuArquivo};
  // A caption of a single dash turns the entry into a separator. It still takes a place in the
  // menu, which puts mnuExcluir at index 2.
  Menu mnuSep{this, "mnuSep", "-", &mnuArquivo};
  Menu mnuExcluir{this, "mnuExcluir", "E&xcluir", &mnuArquivo};
  Toolbar tlbFerramentas{this, "tlbFerramentas"};
  TextBox txtTexto{this, "txtTexto"};
  StatusBar stbStatus{this, "stbStatus"};
};

TEST_F(QtHostTest, MenusToolbarsAndStatusBarFollowAndFeedTheModel) {
  Log log;
  BarsForm form(log);
  form.Show();
  settle();
  ui_qt::FormView* view = host.view(form);
  QMenuBar* bar = view->window()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  // Only the menu without a parent appears on the bar; the other three are found inside it, in the
  // order they were declared.
  ASSERT_EQ(bar->actions().size(), 1);
  QMenu* arquivo = bar->actions().front()->menu();
  ASSERT_NE(arquivo, nullptr);
  ASSERT_EQ(arquivo->actions().size(), 3);
  EXPECT_TRUE(arquivo->actions().at(1)->isSeparator());
  EXPECT_FALSE(arquivo->actions().at(2)->isEnabled());
  EXPECT_EQ(arquivo->actions().at(0)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  arquivo->actions().at(0)->trigger();
  // The new caption must reach the existing action at once, without the menu being opened or the
  // event loop turning.
  form.mnuSalvar.SetCaption("Gravar");
  EXPECT_EQ(arquivo->actions().at(0)->text(), QStringLiteral("Gravar"));

  QToolBar* tools = widget_as<QToolBar>(host, form.tlbFerramentas);
  ASSERT_NE(tools, nullptr);
  QWidget* negrito = tools->widgetForAction(tools->actions().at(1));
  QTest::mouseClick(negrito, Qt::LeftButton);
  // The model counts buttons from one and Qt counts actions from zero, so Button(2) and at(1) are
  // the same button.
  EXPECT_TRUE(form.tlbFerramentas.Button(2).Value());
  EXPECT_TRUE(tools->actions().at(1)->isChecked());
  // A button with neither picture nor caption shows its tooltip's text.
  form.tlbFerramentas.AddButton(-1, "BAjuda", "").SetToolTipText("Ajuda");
  QCoreApplication::processEvents();
  EXPECT_EQ(tools->actions().back()->text(), QStringLiteral("Ajuda"));
  // Toolbars sit above the form's controls, the status bar below them.
  QWidget* text = widget_of(host, form.txtTexto);
  QStatusBar* status = widget_as<QStatusBar>(host, form.stbStatus);
  // The widgets may have different parents, so their positions are mapped to the window before
  // they are compared.
  EXPECT_LT(tools->mapTo(view->window(), QPoint()).y(), text->mapTo(view->window(), QPoint()).y());
  EXPECT_GT(status->mapTo(view->window(), QPoint()).y(), text->mapTo(view->window(), QPoint()).y());

  form.stbStatus.Panel("msg")->SetText("Gravando...");
  QList<QLabel*> panels = status->findChildren<QLabel*>();
  settle();
  // Read after settle(), once the new text has reached the widgets. The panel is then recognised
  // by that text, not by its place among the labels.
  panels = status->findChildren<QLabel*>();
  QLabel* msg = nullptr;
  for (QLabel* l : panels) {
    if (l->text() == QStringLiteral("Gravando...")) msg = l;
  }
  ASSERT_NE(msg, nullptr);
  real_double_click(msg);
  // The double click on the panel gives one PanelClick and then one PanelDblClick. The menu entry
  // is logged under a name fixed in its handler, so its new caption plays no part.
  EXPECT_EQ(log, (Log{"mnuSalvar_Click", "ButtonClick BNegrito down", "PanelClick msg",
                      "PanelDblClick msg"}));
}

// Models a main window whose bars are built by code that may run again at any time, even from one
// of its own commands.
class CommandBarsForm : public Form {
 public:
  explicit CommandBarsForm(Log& log) : Form("mdiSample_Barras") {
    set_mdi_form(true);
    build();
    cbsBarras.Execute = [this, &log](CommandBarControl& c) {
      log.push_back("Execute " + std::to_string(c.Id()));
      // The command's number is read before this call because build() deletes the bars that the
      // control belongs to. Nothing may touch c afterwards.
      if (c.Id() == 102) build();  // a menu build from inside a command, as Make_Menu does
    };
  }
  void build() {
    // Starting from nothing makes build() repeatable; a second run would otherwise add another
    // menu and another toolbar beside the first.
    cbsBarras.DeleteAll();
    CommandBarControl& cadastros =
        cbsBarras.ActiveMenuBar().Controls().Add(xtpControlPopup, 0, "&Cadastros");
    cadastros.Controls().Add(xtpControlButton, 101, "Clientes");
    cadastros.Controls().Add(xtpControlButton, 103, "Produtos").SetEnabled(false);
    CommandBar& padrao = cbsBarras.Add("Padrão");
    padrao.Controls().Add(xtpControlButton, 102, "Recarregar");
  }
  CommandBars cbsBarras{this, "cbsBarras"};
};

TEST_F(QtHostTest, CommandBarsBecomeMenusAndToolbarsThatExecuteThroughTheModel) {
  Log log;
  CommandBarsForm form(log);
  form.Show();
  settle();
  // The menu is looked up at each use and no pointer is kept, since a rebuild can destroy the one
  // found earlier. An empty bar gives null, which the assertions catch.
  auto menu_of = [&] {
    QMenuBar* bar = host.main_window()->menuBar();
    return bar->actions().isEmpty() ? nullptr : bar->actions().front()->menu();
  };
  ASSERT_NE(menu_of(), nullptr);
  ASSERT_EQ(menu_of()->actions().size(), 2);
  EXPECT_FALSE(menu_of()->actions().at(1)->isEnabled());
  menu_of()->actions().at(0)->trigger();
  QToolBar* toolbar = widget_of(host, form.cbsBarras)->findChild<QToolBar*>();
  ASSERT_NE(toolbar, nullptr);
  // This button's command replaces the toolbar it sits on while its click is still being handled,
  // so the widgets must survive that. The toolbar pointer is not used again afterwards.
  QTest::mouseClick(toolbar->widgetForAction(toolbar->actions().at(0)), Qt::LeftButton);
  settle();
  // The bars were built again by the command: the new build works, the old one is gone.
  ASSERT_NE(menu_of(), nullptr);
  menu_of()->actions().at(0)->trigger();
  // The last entry comes from the menu made by the second build, which shows that its actions are
  // connected to the handler too.
  EXPECT_EQ(log, (Log{"Execute 101", "Execute 102", "Execute 101"}));
}

// Three grids in one form: a report grid with read-only, editable and check box cells, a cell grid
// that checks its input, and a tree. They are filled before the handlers that log are attached.
class GridsForm : public Form {
 public:
  explicit GridsForm(Log& log) : Form("frmSample_Grades"), log_(log) {
    rptItens.Columns().Add(0, "Produto", 1800);
    rptItens.Columns().Add(1, "Qtde", 900).SetAlignment(vbRightJustify);
    rptItens.Columns().Add(2, "Ok", 600);
    rptItens.SetAllowEdit(true);
    const char* names[] = {"Porca", "Arruela", "Parafuso"};
    for (int i = 0; i < 3; ++i) {
      ReportRecord& r = rptItens.Records().Add();
      // Editing is allowed for the whole grid two steps above, so the name column has to be
      // excluded item by item.
      r.AddItem(names[i]).SetEditable(false);
      r.AddItem(i + 1);
      r.AddItem().SetHasCheckbox(true);
    }
    rptItens.Populate();
    rptItens.SelectionChanged = [this] { note("SelectionChanged"); };
    rptItens.Click = [this] { note("rptItens_Click"); };
    rptItens.ColumnClick = [this](ReportColumn& c) { note("ColumnClick " + c.Caption()); };
    rptItens.ItemCheck = [this](ReportRow&, ReportRecordItem& i) {
      note(std::string("ItemCheck ") + (i.Checked() ? "on" : "off"));
    };
    rptItens.ValueChanged = [this](ReportRow&, ReportColumn&, ReportRecordItem& i) {
      note("ValueChanged " + i.Value().text_or_empty());
    };
    rptItens.BeforeDrawRow = [](ReportRow& row, ReportRecordItem&, ReportRowMetrics& m) {
      // The row is recognised by its record's text and not by its position, so the colour goes
      // with "Porca" when the rows are sorted. A row can be without a record, hence the null check
      // first.
      if (row.Record() != nullptr && row.Record()->Item(0).Value().text_or_empty() == "Porca") {
        m.ForeColor = vbRed;
      }
    };

    // Row 0 is the title row: what is stored here becomes the column's heading on screen.
    grdEdicao.SetTextMatrix(0, 1, "Código");
    grdEdicao.SetColEdit(1, CellEdit::Free);
    grdEdicao.ValidateCell = [this](int, int, std::string& text, bool& accept) {
      note("ValidateCell " + text);
      // Any text but "0" is accepted, which gives the test one refusal to provoke.
      accept = text != "0";
    };

    Node& raiz = tvwGrupos.Add(nullptr, tvwLast, "G", "Grupos");
    tvwGrupos.Add(&raiz, tvwChild, "G1", "Ferragens");
    tvwGrupos.Expand = [this](Node& n) { note("Expand " + n.Key()); };
    tvwGrupos.NodeClick = [this](Node& n) { note("NodeClick " + n.Key()); };
  }
  ReportControl rptItens{this, "rptItens"};
  EditFlex grdEdicao{this, "grdEdicao", 3, 2};
  TreeView tvwGrupos{this, "tvwGrupos"};

 private:
  void note(std::string what) { log_.push_back(std::move(what)); }
  Log& log_;
};

class GridsTest : public QtHostTest {
 protected:
  void SetUp() override {
    form.Show();
    settle();
    log.clear();
  }
  Log log;
  GridsForm form{log};
};

TEST_F(GridsTest, ReportGridSelectsSortsTicksAndEditsThroughTheModel) {
  auto* view = widget_as<QTreeView>(host, form.rptItens);
  ASSERT_NE(view, nullptr);
  QAbstractItemModel* model = view->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Porca"));
  settle();  // BeforeDrawRow runs outside painting, then the look shows
  view->viewport()->repaint();
  settle();
  // The colour is set by the handler in the model's terms, and the item model must offer it as a
  // Qt colour for the first row, which is "Porca" before the sort.
  EXPECT_EQ(model->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

  const QPoint row1 = view->visualRect(model->index(1, 1)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row1);
  EXPECT_EQ(form.rptItens.FocusedRow()->Index(), 1);
  EXPECT_TRUE(view->selectionModel()->isRowSelected(1, QModelIndex()));

  QHeaderView* header = view->header();
  // Ten pixels into the first heading avoids the edge where a drag would resize the column. The
  // click sorts by name, so the rows become "Arruela", "Parafuso", "Porca".
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
  settle();
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Arruela"));

  const QRect check = view->visualRect(model->index(2, 2));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    QPoint(check.left() + 6, check.center().y()));
  // After the sort, row 2 is the "Porca" record, which was added first. Going through the row to
  // its record proves that the tick reached the right one.
  EXPECT_TRUE(form.rptItens.Rows().Row(2).Record()->Item(2).Checked());

  // A click on the focused row's editable cell opens the editor; Enter stores the value typed.
  const QPoint qty = view->visualRect(model->index(2, 1)).center();
  // The click on the check box has already put the focus on row 2, so this one may open the
  // editor. The quantity there is still 1.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, qty);
  auto* editor = view->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("42"));
  QTest::keyClick(editor, Qt::Key_Return);
  settle();
  EXPECT_EQ(form.rptItens.Rows().Row(2).Record()->Item(1).Value().to_long(), 42);
  EXPECT_EQ(model->index(2, 1).data().toString(), QStringLiteral("42"));
  // The value typed is reported once, after Enter, and the sort is reported by the heading's
  // caption.
  EXPECT_EQ(log, (Log{"SelectionChanged", "rptItens_Click", "ColumnClick Produto",
                      "SelectionChanged", "rptItens_Click", "ItemCheck on", "rptItens_Click",
                      "rptItens_Click", "ValueChanged 42"}));
}

TEST_F(GridsTest, EditableGridStoresOnlyWhatValidateCellAccepts) {
  auto* table = widget_as<QTableView>(host, form.grdEdicao);
  ASSERT_NE(table, nullptr);
  QAbstractItemModel* model = table->model();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(model->index(1, 1)).center());
  // Typing on an editable cell opens its editor with that character.
  QTest::keyClicks(table, "7");
  auto* editor = table->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("7"));
  QTest::keyClicks(editor, "5");
  QTest::keyClick(editor, Qt::Key_Return);
  settle();
  EXPECT_EQ(form.grdEdicao.TextMatrix(1, 1), "75");
  // A new entry on the same cell starts with the typed character and does not add to "75".
  // ValidateCell refuses "0", so both the grid's text and the view keep the earlier value.
  QTest::keyClicks(table, "0");
  // Looked up afresh because this is a new editing session; the editor found before was closed by
  // Enter.
  editor = table->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  settle();
  EXPECT_EQ(form.grdEdicao.TextMatrix(1, 1), "75");
  EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("75"));
  // ValidateCell sees the finished text once per entry and not each key: "75" appears, while "7"
  // on its own does not.
  EXPECT_EQ(log, (Log{"ValidateCell 75", "ValidateCell 0"}));
}

// Its title row stays in sight while the rows scroll, and a click then typing edits the cell:
// the keys go where the focus is, as they do for the user.
TEST_F(GridsTest, EditableGridKeepsItsTitleRowAndTypingEditsTheClickedCell) {
  form.grdEdicao.SetRows(40);
  // Filling starts at 1 because row 0 holds the titles. Each cell holds its own row number, so a
  // wrong row would show in the result.
  for (int r = 1; r < 40; ++r) form.grdEdicao.SetTextMatrix(r, 1, std::to_string(r));
  settle();
  auto* table = widget_as<QTableView>(host, form.grdEdicao);
  ASSERT_NE(table, nullptr);
  QHeaderView* titles = table->horizontalHeader();
  EXPECT_TRUE(titles->isVisible());
  // The titles are drawn by Qt's header, so row 0 is hidden among the cells or it would appear
  // twice.
  EXPECT_TRUE(table->isRowHidden(0));
  EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código"));
  // Eight rows of height for forty rows of data forces the grid to scroll.
  table->setFixedHeight(8 * table->verticalHeader()->defaultSectionSize());
  settle();
  QAbstractItemModel* model = table->model();
  // Scrolled by the user: the form showing the grid again leaves the rows where they are.
  table->scrollTo(model->index(30, 1), QAbstractItemView::PositionAtTop);
  EXPECT_EQ(form.grdEdicao.TopRow(), 30);
  // The cell under the viewport's top left corner is asked for as well, so the model's TopRow() is
  // checked against what the user really sees.
  ASSERT_EQ(table->indexAt(QPoint(1, 1)).row(), 30);
  EXPECT_TRUE(titles->isVisible());
  // The header lies directly inside the frame, so it has not moved with the rows.
  EXPECT_EQ(titles->mapTo(table, QPoint(0, 0)).y(), table->frameWidth());

  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(model->index(31, 1)).center());
  settle();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), "8");
  auto* editor = table->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("8"));
  QTest::keyClicks(editor, "1");
  QTest::keyClick(editor, Qt::Key_Return);
  settle();
  // The cell held "31" before. The "8" replaced that text and the "1" was added to it, so the
  // result is "81".
  EXPECT_EQ(form.grdEdicao.TextMatrix(31, 1), "81");
}

TEST_F(GridsTest, TreeExpandsAndChoosesThroughTheModel) {
  auto* tree = widget_as<QTreeWidget>(host, form.tvwGrupos);
  ASSERT_NE(tree, nullptr);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->isExpanded());
  const QRect rect = tree->visualItemRect(root);
  // An item's rectangle starts to the right of its branch mark, so eight pixels to its left hits
  // the mark that opens the node.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    QPoint(rect.left() - 8, rect.center().y()));
  settle();
  // The root item is fetched again because the tree may have built its items anew while settling.
  root = tree->topLevelItem(0);
  EXPECT_TRUE(form.tvwGrupos.Find("G")->Expanded());
  EXPECT_TRUE(root->isExpanded());
  // The child has a place on screen only once the root is open, so its rectangle cannot be asked
  // for earlier.
  const QRect child = tree->visualItemRect(root->child(0));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, child.center());
  EXPECT_EQ(form.tvwGrupos.SelectedItem(), form.tvwGrupos.Find("G1"));
  // Opening a node does not choose it: there is no NodeClick for "G", just the one for the child.
  EXPECT_EQ(log, (Log{"Expand G", "NodeClick G1"}));
}

class FieldsForm : public Form {
 public:
  explicit FieldsForm(Log& log) : Form("frmSample_Campos") {
    dtpVencimento.SetCheckBox(true);
    dtpVencimento.SetValue(vb::DateTime::from_parts(2024, 3, 1));
    dtpVencimento.Change = [this, &log] {
      const auto v = dtpVencimento.Value();
      // An empty date is logged as "Null". The first ten characters of the SQL text are the date
      // without the time, as in "2024-04-15".
      log.push_back("dtpVencimento_Change " + (v ? v->to_sql_text().substr(0, 10) : "Null"));
    };
    mskCep.Change = [this, &log] { log.push_back("mskCep_Change " + mskCep.Text()); };
    cdeCliente.SetCodeWidth(6);
    cdeCliente.SetZeroFill(true);
    // The handler answers through its reference parameters: Found says whether the code exists,
    // and Key is filled only when it does. It compares with the code padded to six places, so "12"
    // must have become "000012" before the search runs.
    cdeCliente.Search = [this, &log](std::string& Key, bool& Found, int Mode) {
      log.push_back("cdeCliente_Search " + cdeCliente.Code() + " " + std::to_string(Mode));
      Found = cdeCliente.Code() == "000012";
      if (Found) {
        Key = "C12";
        cdeCliente.SetDescription("Acme Ltda");
      }
    };
  }
  DatePicker dtpVencimento{this, "dtpVencimento"};
  MaskedEdit mskCep{this, "mskCep", "#####-###"};
  CodeDescription cdeCliente{this, "cdeCliente"};
  TextBox txtOutro{this, "txtOutro"};
};

class FieldsTest : public QtHostTest {
 protected:
  void SetUp() override {
    form.Show();
    settle();
    log.clear();
  }
  Log log;
  FieldsForm form{log};
};

// The model keeps 1 March while the widget already shows 15 April, and takes the new date when the
// focus moves to another field.
TEST_F(FieldsTest, DatePickerHandsItsDateToTheModelWhenTheUserMovesOn) {
  auto* edit = widget_as<QDateTimeEdit>(host, form.dtpVencimento);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->date(), QDate(2024, 3, 1));
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->setDate(QDate(2024, 4, 15));  // the user's edit, in the widget only
  EXPECT_EQ(form.dtpVencimento.Value()->day(), 1);
  QTest::mouseClick(widget_of(host, form.txtOutro), Qt::LeftButton);
  EXPECT_EQ(form.dtpVencimento.Value()->day(), 15);
  // Its check box is the empty state.
  QCheckBox* box = widget_of(host, form.dtpVencimento)->findChild<QCheckBox*>();
  ASSERT_NE(box, nullptr);
  // Clearing the box empties the model's date at once, with no need to leave the field, and
  // disables the date edit.
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_FALSE(form.dtpVencimento.Value().has_value());
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_EQ(log, (Log{"dtpVencimento_Change 2024-04-15", "dtpVencimento_Change Null"}));
}

// Digits typed into the date fill it section by section, the separators skipped, as on paper.
TEST_F(FieldsTest, DigitsTypedIntoADatePickerFillTheDate) {
  auto* edit = widget_as<QDateTimeEdit>(host, form.dtpVencimento);
  ASSERT_NE(edit, nullptr);
  QTest::mouseClick(edit, Qt::LeftButton);
  // Home puts the caret in the first section, so the digits fall as day 25, month 12 and year
  // 2026, moving on whenever a section is full.
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClicks(edit, "25122026");
  EXPECT_EQ(edit->date(), QDate(2026, 12, 25));
  // The caret left at the end of the full year by End: the digits replace the year.
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, "2027");
  EXPECT_EQ(edit->date(), QDate(2027, 12, 25));
  QTest::mouseClick(widget_of(host, form.txtOutro), Qt::LeftButton);
  // The date is optional, so its presence is asserted before the month and year are read from it.
  ASSERT_TRUE(form.dtpVencimento.Value().has_value());
  EXPECT_EQ(form.dtpVencimento.Value()->month(), 12);
  EXPECT_EQ(form.dtpVencimento.Value()->year(), 2027);
}

TEST_F(FieldsTest, MaskAndLookUpFieldsAreTypedThroughTheModel) {
  auto* cep = widget_as<QLineEdit>(host, form.mskCep);
  EXPECT_EQ(cep->text(), QStringLiteral("_____-___"));
  QTest::mouseClick(cep, Qt::LeftButton);
  QTest::keyClicks(cep, "30140x071");  // the letter fits no place and is refused
  EXPECT_EQ(form.mskCep.Text(), "30140-071");
  EXPECT_EQ(cep->text(), QStringLiteral("30140-071"));

  QLineEdit* code = widget_of(host, form.cdeCliente)->findChild<QLineEdit*>();
  ASSERT_NE(code, nullptr);
  QTest::mouseClick(code, Qt::LeftButton);
  QTest::keyClicks(code, "12");
  // Tab pads the code, runs the search and stores the key it returns. The description set by the
  // handler appears in the field's label.
  QTest::keyClick(code, Qt::Key_Tab);  // leaving the field resolves the code typed
  EXPECT_EQ(form.cdeCliente.Key(), "C12");
  EXPECT_EQ(code->text(), QStringLiteral("000012"));
  QList<QLabel*> labels = widget_of(host, form.cdeCliente)->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front()->text(), QStringLiteral("Acme Ltda"));
  // Only the last entry is compared, because typing into the masked field has logged changes of
  // its own before it.
  EXPECT_EQ(log.back(), "cdeCliente_Search 000012 1");
}

}  // namespace
}  // namespace ui_qt_test
