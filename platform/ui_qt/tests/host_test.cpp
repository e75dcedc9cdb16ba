// The Qt Host's own part: message boxes with their sets' buttons and answers, the input box
// and task dialog, the close box on modeless and modal forms (QueryUnload may cancel), a
// throwing handler reaching the error handler, End as an event, timers, the MDI main window.
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/ui/ui.h"
#include "platform/ui_qt/main_window.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

using namespace ui;

// A form that reports its life and may refuse to close.
class LifeForm : public Form {
 public:
  // The log is held by reference, so it must outlive the form; the tests declare it first. The
  // click is logged before on_click runs, so the entry remains even when on_click throws or never
  // returns.
  LifeForm(Log& log, std::string name, bool mdi_child = false) : Form(std::move(name)), log_(log) {
    set_mdi_child(mdi_child);
    SetCaption(Name());
    cmdAcao.Click = [this] {
      log_.push_back(Name() + ".cmdAcao_Click");
      if (on_click) on_click();
    };
  }
  CommandButton cmdAcao{this, "cmdAcao", "Ação"};
  int refuse_closes = 0;  // QueryUnload cancels this many times
  std::function<void()> on_click;

 protected:
  void Form_Activate() override { log_.push_back(Name() + ".Form_Activate"); }
  void Form_Deactivate() override { log_.push_back(Name() + ".Form_Deactivate"); }
  // Logs the attempt before deciding, so refused closes show up too. With refuse_closes = 1 the
  // first close sets Cancel and brings the count to 0; the second goes through. The mode is part
  // of the entry because the tests tell a form's own close (0) from one caused by the main window
  // (4).
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    log_.push_back(Name() + ".Form_QueryUnload " + std::to_string(UnloadMode));
    if (refuse_closes > 0) {
      --refuse_closes;
      Cancel = 1;
    }
  }
  // Leaves its argument alone: once QueryUnload has let the close through, this form raises no
  // further objection.
  void Form_Unload(int&) override { log_.push_back(Name() + ".Form_Unload"); }

 private:
  Log& log_;
};

// The main window's form for the MDI tests. mnuSair takes the address of mnuArquivo, so mnuArquivo
// has to stay declared before it: members are built in that order.
class MainForm : public Form {
 public:
  MainForm() : Form("mdiSample") { set_mdi_form(true); }
  Menu mnuArquivo{this, "mnuArquivo", "&Arquivo"};
  Menu mnuSair{this, "mnuSair", "&Sair", &mnuArquivo};
  StatusBar stbStatusBar{this, "stbStatusBar"};
};

using HostTest = QtHostTest;

// One message box: the flags passed in, the captions expected from left to right, the caption to
// click and the value MsgBox must then return.
struct BoxCase {
  int buttons;
  QStringList captions;
  QString click;
  int answer;
};

// Three of the rows add an icon flag to the button set, which must change neither the buttons nor
// the answer.
TEST_F(HostTest, MessageBoxesShowTheSetsButtonsAndAnswerItsValues) {
  const BoxCase cases[] = {
      {vbOKOnly, {"OK"}, "OK", vbOK},
      {vbOKCancel, {"OK", "Cancelar"}, "Cancelar", vbCancel},
      {vbAbortRetryIgnore, {"Anular", "Repetir", "Ignorar"}, "Ignorar", vbIgnore},
      {vbYesNoCancel | vbQuestion, {"Sim", "Não", "Cancelar"}, "Não", vbNo},
      {vbYesNo | vbExclamation, {"Sim", "Não"}, "Sim", vbYes},
      {vbRetryCancel | vbCritical, {"Repetir", "Cancelar"}, "Repetir", vbRetry},
  };
  for (const BoxCase& c : cases) {
    QStringList shown;
    // Arranged before the call because MsgBox does not return until the box is answered; the
    // captions are collected while it is open.
    click_in_next_dialog(c.click, &shown);
    EXPECT_EQ(MsgBox("Confirma?", c.buttons, "Voq"), c.answer) << c.buttons;
    EXPECT_EQ(shown, c.captions) << c.buttons;
  }
}

TEST_F(HostTest, EscAnswersOnlyWhereTheButtonsHaveAWayOut) {
  // Sim/Não has none: Esc does nothing and the box waits for a button.
  when_dialog([](QWidget* box) {
    QTest::keyClick(box, Qt::Key_Escape);
    // A failed ASSERT leaves only this lambda, so a box that had wrongly closed is reported here
    // and no button is looked up in it.
    ASSERT_TRUE(box->isVisible());
    QTest::mouseClick(button(box, "Não"), Qt::LeftButton);
  });
  EXPECT_EQ(MsgBox("Excluir?", vbYesNo), vbNo);
  when_dialog([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_EQ(MsgBox("Salvar?", vbYesNoCancel), vbCancel);
  when_dialog([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
  // With a single button, Esc gives that button's value: vbOK, not vbCancel.
  EXPECT_EQ(MsgBox("Pronto."), vbOK);
  // The second button is the default one: Enter takes it.
  when_dialog([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
  EXPECT_EQ(MsgBox("Continuar?", vbYesNo | vbDefaultButton2), vbNo);
}

TEST_F(HostTest, MessageTextIsShownAsPlainText) {
  QString text;
  QString title;
  // Text, title and format are read while the box is open, and copied out to be compared once
  // MsgBox has returned.
  when_dialog([&](QWidget* box) {
    auto* m = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(m, nullptr);
    text = m->text();
    title = m->windowTitle();
    EXPECT_EQ(m->textFormat(), Qt::PlainText);
    QTest::mouseClick(button(box, "OK"), Qt::LeftButton);
  });
  // The tags must come through literally and the "\r\n" must arrive as one "\n"; the title also
  // carries a character outside ASCII.
  MsgBox("Cliente <b>Acme</b>\r\nsem cadastro.", vbInformation, "Voq Zuzadevu - VoqMarn® 5.0");
  EXPECT_EQ(text, QStringLiteral("Cliente <b>Acme</b>\nsem cadastro."));
  EXPECT_EQ(title, QStringLiteral("Voq Zuzadevu - VoqMarn® 5.0"));
}

TEST_F(HostTest, InputBoxGivesTheTextOrNothingOnCancel) {
  when_dialog([](QWidget* dialog) {
    QLineEdit* edit = dialog->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // The third argument of InputBox is already in the field when the dialog opens.
    EXPECT_EQ(edit->text(), QStringLiteral("10"));
    edit->setText(QStringLiteral("25,5"));
    QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
  });
  // The answer is the text as typed, decimal comma included; nothing turns it into a number.
  EXPECT_EQ(InputBox("Quantidade:", "Estoque", "10"), "25,5");
  click_in_next_dialog("Cancelar");
  EXPECT_EQ(InputBox("Quantidade:"), "");
}

TEST_F(HostTest, TaskDialogAnswersWithTheIdOfTheButtonChosen) {
  TaskDialogRequest request;
  request.window_title = "Voq";
  request.main_instruction = "Documento já emitido";
  request.content = "Deseja reimprimir?";
  // A caption may hold two parts split by "\n". Only the first counts as the button's name: the
  // test clicks and lists "Reimprimir", without the line below it.
  request.buttons = {{101, "Reimprimir\nUsa o mesmo número"}, {102, "Cancelar a nota"}};
  request.common_buttons = tdbCancel;
  QStringList shown;
  click_in_next_dialog("Reimprimir", &shown);
  EXPECT_EQ(host.task_dialog(request), 101);
  // The request's own buttons come first, in their given order, and the common ones follow.
  EXPECT_EQ(shown, (QStringList{"Reimprimir", "Cancelar a nota", "Cancelar"}));
  when_dialog([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
  // Esc takes the common Cancel button, so the answer is vbCancel and neither 101 nor 102.
  EXPECT_EQ(host.task_dialog(request), vbCancel);
}

TEST_F(HostTest, SaveDialogAddsTheDefaultExtensionAndCancelGivesNothing) {
  QTemporaryDir dir;
  FileDialogRequest request;
  request.save = true;
  request.title = "Exportar";
  request.filter = "Arquivos CSV (*.csv)|*.csv|Todos (*.*)|*.*";
  request.initial_dir = dir.path().toStdString();
  request.default_ext = "csv";
  when_dialog([](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    // The first pair of the filter is the one selected when the dialog opens.
    EXPECT_EQ(files->selectedNameFilter(), QStringLiteral("Arquivos CSV (*.csv)"));
    // This is the object name Qt gives the name field of its own file dialog, so the lookup relies
    // on Qt's widget dialog being shown and not the desktop's native one.
    QLineEdit* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("clientes"));
    QTest::mouseClick(button(dialog, "Salvar"), Qt::LeftButton);
  });
  // "clientes" was typed without an extension, so default_ext makes it "clientes.csv" inside the
  // initial folder.
  EXPECT_EQ(host.file_dialog(request), QDir(dir.path()).filePath("clientes.csv").toStdString());
  click_in_next_dialog("Cancelar");
  // Cancel is an absent value, not an empty path.
  EXPECT_EQ(host.file_dialog(request), std::nullopt);
}

TEST_F(HostTest, FolderDialogOffersFoldersOnlyAndGivesTheChosenOne) {
  QTemporaryDir dir;
  FileDialogRequest request;
  request.folder = true;
  request.title = "Pasta de destino";
  request.initial_dir = dir.path().toStdString();
  when_dialog([](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(files->testOption(QFileDialog::ShowDirsOnly));
    // Nothing is selected first, so accepting at once must give the initial folder itself.
    QTest::mouseClick(button(dialog, "Escolher"), Qt::LeftButton);
  });
  // Both sides go through QDir so that a mere difference in spelling, such as a closing slash,
  // does not count. A cancelled dialog would become QDir(""), the current directory, and fail the
  // comparison.
  EXPECT_EQ(QDir(QString::fromStdString(host.file_dialog(request).value_or(""))), QDir(dir.path()));
}

TEST_F(HostTest, HourglassPointerIsTheWaitCursorUntilReset) {
  Screen::SetMousePointer(vbHourglass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen::SetMousePointer(vbDefault);
  // Qt keeps override cursors on a stack; a null pointer here means the hourglass was taken off
  // and nothing was left beneath.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(HostTest, CloseBoxAsksQueryUnloadWhichMayKeepTheFormOpen) {
  Log log;
  LifeForm form(log, "frmDados");
  form.refuse_closes = 1;
  form.Show();
  settle();
  QWidget* window = host.view(form)->window();
  // Drops the entries made by showing the form, so that the final comparison covers the two closes
  // alone.
  log.clear();
  window->close();
  EXPECT_TRUE(form.loaded());
  EXPECT_TRUE(window->isVisible());
  window->close();
  EXPECT_FALSE(form.loaded());
  // The view goes with the unloaded form, so from here on the test no longer touches the window
  // pointer.
  EXPECT_EQ(host.view(form), nullptr);
  EXPECT_EQ(log, (Log{"frmDados.Form_QueryUnload 0", "frmDados.Form_QueryUnload 0",
                      "frmDados.Form_Unload"}));
}

TEST_F(HostTest, ModalFormBlocksUntilItsCloseBoxUnloadsIt) {
  Log log;
  LifeForm dialog(log, "frmPergunta");
  dialog.refuse_closes = 1;
  // Two presses of the close box: the first is refused by QueryUnload.
  when_dialog([&](QWidget* window) {
    window->close();
    log.push_back(window->isVisible() ? "still shown" : "gone");
    // The second press is queued from inside the first, while the modal form is still up. Without
    // it ShowModal would go on waiting after the refused close.
    when_dialog([](QWidget* again) { again->close(); });
  });
  dialog.ShowModal();
  log.push_back("ShowModal returned");
  EXPECT_EQ(log, (Log{"frmPergunta.Form_Activate", "frmPergunta.Form_QueryUnload 0", "still shown",
                      "frmPergunta.Form_QueryUnload 0", "frmPergunta.Form_Unload",
                      "ShowModal returned"}));
}

TEST_F(HostTest, ModalFormHiddenByItsHandlerReturnsFromShowModal) {
  Log log;
  LifeForm dialog(log, "frmEscolha");
  // Hiding ends the modal wait without unloading: the form stays loaded, and the click remains the
  // last entry because neither QueryUnload nor Unload is raised.
  dialog.on_click = [&] { dialog.Hide(); };
  when_dialog(
      [&](QWidget*) { QTest::mouseClick(widget_of(host, dialog.cmdAcao), Qt::LeftButton); });
  dialog.ShowModal();
  EXPECT_TRUE(dialog.loaded());
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(log.back(), "frmEscolha.cmdAcao_Click");
}

TEST_F(HostTest, AThrowingHandlerReachesTheErrorHandlerAndTheProgramGoesOn) {
  Log log;
  LifeForm form(log, "frmFalha");
  form.on_click = [] { throw std::runtime_error("falha no cálculo"); };
  std::vector<std::string> errors;
  set_error_handler([&](std::exception_ptr e) { errors.push_back(error_text(e)); });
  form.Show();
  settle();
  QWidget* button = widget_of(host, form.cmdAcao);
  QTest::mouseClick(button, Qt::LeftButton);
  // The second click shows that the form still answers after the first exception. Each click adds
  // one log entry and one error, since LifeForm logs before calling the handler that throws.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(errors, (std::vector<std::string>{"falha no cálculo", "falha no cálculo"}));
  EXPECT_EQ(log,
            (Log{"frmFalha.Form_Activate", "frmFalha.cmdAcao_Click", "frmFalha.cmdAcao_Click"}));

  // With no handler of the program's own, the user is told in a message box.
  set_error_handler({});
  QString shown;
  when_dialog([&](QWidget* box) {
    shown = qobject_cast<QMessageBox*>(box)->text();
    // The name is qualified because the local variable "button" hides the helper function of the
    // same name.
    QTest::mouseClick(::ui_qt_test::button(box, "OK"), Qt::LeftButton);
  });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(shown.contains(QStringLiteral("falha no cálculo"))) << shown.toStdString();
}

TEST_F(HostTest, EndIsAnEventOfTheHost) {
  Log log;
  LifeForm form(log, "frmFim");
  form.on_click = [&] {
    End();
    log.push_back("after End");  // never reached
  };
  int endings = 0;
  host.set_ending_handler([&] { ++endings; });
  form.Show();
  settle();
  QTest::mouseClick(widget_of(host, form.cmdAcao), Qt::LeftButton);
  // The handler is told exactly once, and control comes back to the test after the click although
  // End never returned to on_click.
  EXPECT_EQ(endings, 1);
  EXPECT_TRUE(host.ending());
  EXPECT_EQ(log.back(), "frmFim.cmdAcao_Click");
  EXPECT_EQ(host.exec(), 0);  // returns at once: the program is over
}

// Counts its ticks and switches its own timer off from inside the handler on the third.
class TimerForm : public Form {
 public:
  TimerForm() : Form("frmRelogio") {
    tmrRelogio.Tick = [this] {
      if (++ticks == 3) tmrRelogio.SetEnabled(false);
    };
  }
  Timer tmrRelogio{this, "tmrRelogio", 10};
  int ticks = 0;
};

TEST_F(HostTest, TimersTickThroughTheModelWhileRunning) {
  TimerForm form;
  QTest::qWait(40);
  EXPECT_EQ(form.ticks, 0);  // not loaded: not running
  form.Show();
  // Polls for up to about a second (100 waits of 10 ms), so a slow machine has time to reach three
  // ticks. The wait after the loop would expose a fourth.
  for (int i = 0; i < 100 && form.ticks < 3; ++i) QTest::qWait(10);
  QTest::qWait(50);
  EXPECT_EQ(form.ticks, 3);  // it stopped itself on the third
  // Switched on again so that Unload, and not the earlier SetEnabled(false), is what stops it. One
  // more tick would make the count 4, which the handler's test for 3 would not catch.
  form.tmrRelogio.SetEnabled(true);
  form.Unload();
  QTest::qWait(50);
  EXPECT_EQ(form.ticks, 3);  // unloaded: stopped
}

TEST_F(HostTest, ChildFormsOpenInsideTheMainWindowAndActivateOnClick) {
  Log log;
  MainForm main;
  main.Show();
  LifeForm first(log, "frmClientes", true);
  LifeForm second(log, "frmProdutos", true);
  first.Show();
  second.Show();
  settle();
  ui_qt::MainWindow* window = host.main_window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->mdi_area()->subWindowList().size(), 2);
  // The child shown last is the active one.
  EXPECT_EQ(window->mdi_area()->activeSubWindow(), host.view(second)->sub_window());
  EXPECT_EQ(window->menuBar()->actions().front()->text(), QStringLiteral("&Arquivo"));

  log.clear();
  QTest::mouseClick(widget_of(host, first.cmdAcao), Qt::LeftButton);
  // The click lands in the inactive child, so the activation change must be complete before the
  // button's own handler runs.
  EXPECT_EQ(log, (Log{"frmProdutos.Form_Deactivate", "frmClientes.Form_Activate",
                      "frmClientes.cmdAcao_Click"}));
  EXPECT_EQ(host.active_child(), &first);
  EXPECT_EQ(window->mdi_area()->activeSubWindow(), host.view(first)->sub_window());

  // Closing the main window asks the children first; any of them may keep it open.
  log.clear();
  window->close();
  EXPECT_FALSE(main.loaded());
  EXPECT_FALSE(first.loaded());
  EXPECT_FALSE(second.loaded());
  // "Unload" matches both Form_QueryUnload and Form_Unload; the activation entries made while the
  // windows close are dropped.
  std::erase_if(log, [](const std::string& e) { return e.find("Unload") == std::string::npos; });
  // Both children are asked before either is unloaded, so a refusal from the second would still
  // find the first one loaded.
  EXPECT_EQ(log, (Log{"frmClientes.Form_QueryUnload 4", "frmProdutos.Form_QueryUnload 4",
                      "frmClientes.Form_Unload", "frmProdutos.Form_Unload"}));
}

// The desktop's keys from any field: F10 and a lone Alt open the menu bar, Ctrl+Tab goes to the
// next child window and Ctrl+F4 closes the active one through its form.
TEST_F(HostTest, TheMenuBarAndTheChildWindowsAreReachedFromTheKeyboard) {
  Log log;
  MainForm main;
  main.Show();
  LifeForm first(log, "frmClientes", true);
  LifeForm second(log, "frmProdutos", true);
  TextBox txtNome(&second, "txtNome");
  first.Show();
  second.Show();
  settle();
  ui_qt::MainWindow* window = host.main_window();
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  // Shortcuts depend on the window being active, so the test stops here if it never becomes so.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QWidget* field = widget_of(host, txtNome);
  ASSERT_NE(field, nullptr);
  struct Opener {
    const char* name;
    std::function<void()> press;
  } openers[] = {
      {"Alt alone",
       [&] {
         QTest::keyPress(field, Qt::Key_Alt, Qt::AltModifier);
         // The release carries no modifier, as Alt is already up by then.
         QTest::keyRelease(field, Qt::Key_Alt, Qt::NoModifier);
       }},
      {"F10", [&] { QTest::keyClick(field, Qt::Key_F10); }},
  };
  for (const Opener& o : openers) {
    SCOPED_TRACE(o.name);
    o.press();
    settle();
    EXPECT_EQ(window->menuBar()->activeAction(), window->menuBar()->actions().front());
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // Closed again so that the next opener starts with no menu open.
    popup->close();
    settle();
  }
  // Alt with a letter is not a lone Alt.
  QTest::keyPress(field, Qt::Key_Alt, Qt::AltModifier);
  // The letter comes between the press and the release of Alt, and X is not the access key of
  // "&Arquivo", so no menu may open.
  QTest::keyClick(field, Qt::Key_X, Qt::AltModifier);
  QTest::keyRelease(field, Qt::Key_Alt, Qt::NoModifier);
  settle();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  ASSERT_EQ(host.active_child(), &second);
  // With two children, the next one after the second is the first again.
  QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
  settle();
  EXPECT_EQ(host.active_child(), &first);
  log.clear();
  QTest::keyClick(widget_of(host, first.cmdAcao), Qt::Key_F4, Qt::ControlModifier);
  settle();
  EXPECT_FALSE(first.loaded());
  EXPECT_TRUE(second.loaded());
  // Only the first entry is checked, as activating the other child may add more. Mode 0 shows that
  // Ctrl+F4 counts as the form's own close.
  EXPECT_EQ(log.front(), "frmClientes.Form_QueryUnload 0");
}

// Within a window no two buttons share an access key: the command keeps its own, the option
// that had the same letter moves to another, and Alt+S clicks the command.
TEST_F(HostTest, AccessKeysAreUniqueInAWindowAndClickTheirButton) {
  Log log;
  LifeForm form(log, "frmCadastro");
  CommandButton cmdSalvar(&form, "cmdSalvar", "&Salvar");
  OptionButton optSequencial(&form, "optSequencial", "&Sequencial (Próximo)");
  CommandButton cmdRetornar(&form, "cmdRetornar", "Retornar");
  cmdSalvar.Click = [&] { log.push_back("cmdSalvar_Click"); };
  form.Show();
  settle();
  QWidget* window = host.view(form)->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* salvar = widget_as<QAbstractButton>(host, cmdSalvar);
  auto* sequencial = widget_as<QAbstractButton>(host, optSequencial);
  auto* retornar = widget_as<QAbstractButton>(host, cmdRetornar);
  EXPECT_EQ(salvar->text(), QStringLiteral("&Salvar"));
  // S belongs to the command, so the mark moves to the P of the second word. "Retornar", which
  // came without a mark, is given one on its R.
  EXPECT_EQ(sequencial->text(), QStringLiteral("Sequencial (&Próximo)"));
  EXPECT_EQ(retornar->text(), QStringLiteral("&Retornar"));
  log.clear();
  // Sent to another button on purpose: the access key must work wherever the focus is.
  QTest::keyClick(widget_of(host, form.cmdAcao), Qt::Key_S, Qt::AltModifier);
  settle();
  EXPECT_EQ(log, (Log{"cmdSalvar_Click"}));
  // The option's own key reaches the model: it is chosen there, not only drawn so.
  QTest::keyClick(widget_of(host, form.cmdAcao), Qt::Key_P, Qt::AltModifier);
  settle();
  EXPECT_TRUE(optSequencial.Value());
  // A caption changed by the form gets its key worked out again.
  cmdRetornar.SetCaption("&Sair");
  settle();
  // S is still held by cmdSalvar and the mark passes over the "a" as well, landing on the "i".
  EXPECT_EQ(retornar->text(), QStringLiteral("Sa&ir"));
}

TEST_F(HostTest, PopupMenuReportsTheItemChosenToTheModel) {
  Log log;
  LifeForm form(log, "frmLista");
  Menu mnuAcoes(&form, "mnuAcoes", "Ações");
  Menu mnuCopiar(&form, "mnuCopiar", "Copiar", &mnuAcoes);
  Menu mnuColar(&form, "mnuColar", "Colar", &mnuAcoes);
  mnuColar.Click = [&] { log.push_back("mnuColar_Click"); };
  mnuCopiar.Click = [&] { log.push_back("mnuCopiar_Click"); };
  form.on_click = [&] {
    form.PopupMenu(mnuAcoes);
    log.push_back("after PopupMenu");
  };
  form.Show();
  settle();
  // Queued before the click because PopupMenu blocks inside on_click; the timer fires while the
  // menu is open.
  QTimer::singleShot(50, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Menu entries are not widgets, so the click goes to the middle of the entry's rectangle.
    // Index 1 is "Colar", the second one declared.
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(menu->actions().at(1)).center());
  });
  log.clear();
  QTest::mouseClick(widget_of(host, form.cmdAcao), Qt::LeftButton);
  // The chosen item's Click runs before PopupMenu returns to its caller.
  EXPECT_EQ(log, (Log{"frmLista.cmdAcao_Click", "mnuColar_Click", "after PopupMenu"}));
}

}  // namespace
}  // namespace ui_qt_test

namespace ui_qt_test {
namespace {

// The toolkit's own texts (message box details, the edit fields' context menu, the calendars'
// month names) in Portuguese.
TEST_F(QtHostTest, TheToolkitsOwnTextsArePortuguese) {
  // Qt looks texts up by context and exact source text, and gives the English source back when it
  // finds no translation.
  EXPECT_EQ(QCoreApplication::translate("QMessageBox", "Show Details..."),
            QStringLiteral("Mostrar detalhes..."));
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"),
            QStringLiteral("Selecionar tudo"));
  // A default-constructed QLocale is the application's default locale, so this checks that setting
  // and not the translation lookup above.
  EXPECT_EQ(QLocale().monthName(3), QStringLiteral("março"));
}

}  // namespace
}  // namespace ui_qt_test
