// Every form of the program, opened on the Qt desktop offscreen on a 1,366 x 768 screen: the
// window fits the screen, no visible control overlaps another or is cut off, every column
// header shows its whole text, text fields keep to the width their length asks, the tab
// order reaches every control that takes the focus, and no two controls shown together share
// an Alt+letter.
// Each form's picture is saved to the build folder's form-screenshots/ to be looked at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/tests/program_forms.h"
#include "app/tests/register_entries.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/main_window_services.h"
#include "core/session/session_context.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/testing/database.h"
#include "platform/ui/ui.h"
#include "platform/ui_qt/desktop_look.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/qt_host.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "registers/movement_type/moviment_type_lookups.h"
#include "registers/party/party_services_install.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "shell/screens/control_panel/frmControl_Panel.h"
#include "shell/screens/menu/mdiMain.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "stock/posting/stock_store.h"

namespace {

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;
// The band of the screen a desktop panel takes (GNOME's top bar, the panel of Xfce or Cinnamon):
// a window on its own fits the rest with its frame.
constexpr int kDesktopPanel = 32;
// The narrowest work area of the main window a child window must fit: its lists scroll instead.
constexpr int kNarrowWorkArea = 1024;

// Forms whose own layout code does not fit yet; their owners convert them. Empty it as they do.
const std::set<std::string> kLayoutStillToConvert = {
    // Its filters ask for 1,212 px: wider than a 1,024-pixel main window's work area.
    "frmProduct_Requisition_Maint",
};

// The frame around a window on its own: the window manager's, or a title bar and borders where
// it draws less.
QMargins window_frame(const QWidget* window) {
  const QMargins own = ui_qt::window_frame_margins(window);
  const QMargins usual = ui_qt::usual_frame_margins();
  return QMargins(std::max(own.left(), usual.left()), std::max(own.top(), usual.top()),
                  std::max(own.right(), usual.right()), std::max(own.bottom(), usual.bottom()));
}

// A window on its own counts the frame the window manager puts around it (at least a title bar:
// the offscreen desktop draws none). On a desktop with a panel the window opens within the rest
// of the screen, as small as its content allows: that least size must fit there. A child window
// stays within the main window.
void check_window_size(ui::Form& form, QWidget* window, std::vector<std::string>& faults) {
  if (form.MDIChild()) {
    const QRect frame = window->frameGeometry();
    // The child window's frame around the least its contents take.
    const auto* sub = qobject_cast<const QMdiSubWindow*>(window);
    const QWidget* inside = sub != nullptr ? sub->widget() : window;
    const int least = inside->minimumSizeHint().expandedTo(inside->minimumSize()).width() +
                      (window->width() - inside->width());
    if (frame.width() > kScreenWidth || frame.height() > kScreenHeight) {
      faults.push_back("janela de " + std::to_string(frame.width()) + " x " +
                       std::to_string(frame.height()) + " não cabe na tela");
    } else if (least > kNarrowWorkArea) {
      faults.push_back("janela de pelo menos " + std::to_string(least) +
                       " px de largura não cabe numa janela principal de " +
                       std::to_string(kNarrowWorkArea) + " px");
    }
    return;
  }
  const QMargins m = window_frame(window);
  const QSize framed = window->size().grownBy(m);
  const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize()).grownBy(m);
  if (framed.width() > kScreenWidth || framed.height() > kScreenHeight) {
    faults.push_back("janela de " + std::to_string(framed.width()) + " x " +
                     std::to_string(framed.height()) + " não cabe na tela");
  } else if (least.width() > kScreenWidth || least.height() > kScreenHeight - kDesktopPanel) {
    faults.push_back("janela de pelo menos " + std::to_string(least.width()) + " x " +
                     std::to_string(least.height()) + " não cabe na tela com o painel");
  } else if (!QRect(0, 0, kScreenWidth, kScreenHeight).contains(window->frameGeometry())) {
    faults.push_back("janela passa da borda da tela");
  }
}

QString screenshots_folder() { return QStringLiteral(VOQ_FORM_SCREENSHOTS); }

// The offscreen desktop as one 1,366 x 768 screen.
QApplication& app() {
  static QApplication* instance = [] {
    QDir().mkpath(screenshots_folder());
    // One file per test program: tests run side by side.
    const QString config = QDir::temp().filePath(
        QStringLiteral("voq-screen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1,)"
                                R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                                R"( "dpr": 1}]})")
                     .arg(kScreenWidth)
                     .arg(kScreenHeight)
                     .toUtf8());
    }
    file.close();
    // Under X (QT_QPA_PLATFORM=xcb, a 1,366 x 768 screen) the same checks run on the display.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
      qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);  // kept to the end of the process
  }();
  return *instance;
}

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

std::string text_of(const QString& s) { return s.toStdString(); }

// What a widget is called in the findings: its control's name, else its class and text.
std::string describe(const QWidget* w, const std::map<const QWidget*, std::string>& names) {
  for (const QWidget* p = w; p != nullptr; p = p->parentWidget()) {
    auto it = names.find(p);
    if (it != names.end()) return it->second;
  }
  std::string text = w->metaObject()->className();
  if (const auto* label = qobject_cast<const QLabel*>(w))
    text += " \"" + text_of(label->text()) + "\"";
  return text;
}

void check_widgets(QWidget* root, const std::map<const QWidget*, std::string>& names,
                   std::vector<std::string>& faults);
void check_headers(QWidget* window, std::vector<std::string>& faults);
void check_access_keys(QWidget* window, std::vector<std::string>& faults);
void check_field_widths(ui::Form& form, ui_qt::FormView& view, std::vector<std::string>& faults);
void check_tab_order(ui::Form& form, std::vector<std::string>& faults);

class FormsFitTest : public voq::test::DatabaseTest,
                     public ::testing::WithParamInterface<ProgramForm> {
 protected:
  void SetUp() override {
    app();
    DatabaseTest::SetUp();
    ASSERT_TRUE(sign_in_first_administrator(params()));
    // The search dialogs and the settings pages read through the stock engine's and the
    // registers' services.
    stock::install_stock_services();
    registers::install_party_services();
    registers::install_movement_type_services();
    host_ = std::make_unique<ui_qt::QtHost>();
    // Whatever a form asks while it opens is answered with its escape, and noted.
    watchdog_.setInterval(30);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] { close_foreign_dialog(); });
    watchdog_.start();
  }
  void TearDown() override {
    watchdog_.stop();
    // Closing the main window ends the program, which the Host reports by throwing.
    for (ui::Form* form : {form_.get(), static_cast<ui::Form*>(main_.get())}) {
      try {
        if (form != nullptr && form->loaded()) form->Unload();
      } catch (...) {
      }
    }
    core::register_main_window(nullptr);
    settle();
    form_.reset();
    main_.reset();
    host_.reset();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Marn_Generic::ResetTransactionState();
    Session() = SessionContext{};
    DatabaseTest::TearDown();
  }

  // The open form's window, saved as `picture`: what does not fit is added to `faults`.
  void check_window(const std::string& picture, std::vector<std::string>& faults) {
    ui_qt::FormView* view = host_->view(*form_);
    ASSERT_NE(view, nullptr);
    QWidget* window = view->window();
    view->flush();
    settle();
    window->grab().save(screenshots_folder() + "/" + QString::fromStdString(picture) + ".png");
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
      // On the display, the whole screen as the user sees it.
      QEventLoop wait;
      QTimer::singleShot(300, &wait, &QEventLoop::quit);
      wait.exec();
      QGuiApplication::primaryScreen()->grabWindow(0).save(
          screenshots_folder() + "/" + QString::fromStdString(picture) + "_tela.png");
    }

    if (form_->MDIChild()) {
      // Inside the main window, within the room its children have.
      if (view->window_kind() != ui_qt::FormView::WindowKind::Child) {
        faults.push_back("aberta fora da janela principal");
      } else if (!view->sub_window()->mdiArea()->viewport()->rect().contains(window->geometry())) {
        faults.push_back("passa da área da janela principal");
      }
    }
    // A maximised window is the window manager's to fit; a maximised child window fills the
    // main window's work area, which it must fit however narrow.
    if (form_->MDIChild() || form_->WindowState() != ui::vbMaximized)
      check_window_size(*form_, window, faults);
    std::map<const QWidget*, std::string> names;
    for (ui::Control* control : form_->Controls()) {
      if (QWidget* w = view->widget(*control)) names[w] = control->Name();
    }
    check_widgets(view->body(), names, faults);
    check_headers(window, faults);
    check_access_keys(window, faults);
    check_tab_order(*form_, faults);
    check_field_widths(*form_, *view, faults);
  }

  void close_foreign_dialog() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    ui_qt::FormView* view = form_ ? host_->view(*form_) : nullptr;
    if (view != nullptr && modal == view->window()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      asked_.push_back(text_of(box->text()));
      if (QAbstractButton* escape = box->escapeButton()) {
        escape->click();
        return;
      }
    }
    asked_.push_back(text_of(modal->windowTitle()));
    modal->close();
    if (modal->isVisible()) modal->hide();
  }

  std::unique_ptr<ui_qt::QtHost> host_;
  std::unique_ptr<ui::Form> form_;
  std::unique_ptr<mdiMain> main_;  // the main window, for the forms that open inside it
  QTimer watchdog_;
  std::vector<std::string> asked_;
};

// Sibling widgets that cover one another, widgets cut off by their parent or smaller than their
// content needs.
void check_widgets(QWidget* root, const std::map<const QWidget*, std::string>& names,
                   std::vector<std::string>& faults) {
  std::vector<QWidget*> shown;
  for (QObject* child : root->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w == nullptr || w->isWindow() || !w->isVisibleTo(root)) continue;
    shown.push_back(w);
  }
  const QRect inside = root->rect();
  for (size_t i = 0; i < shown.size(); ++i) {
    QWidget* w = shown[i];
    const QRect r = w->geometry();
    if (!inside.contains(r)) {
      faults.push_back(describe(w, names) + " cortado pela borda de " + describe(root, names));
    }
    // A tab bar scrolls its tabs by design; each tab is checked below instead.
    const QSize need = qobject_cast<QTabBar*>(w) ? QSize() : w->minimumSizeHint();
    if (need.isValid() && (r.width() < need.width() || r.height() < need.height())) {
      faults.push_back(describe(w, names) + " menor que o seu conteúdo (" +
                       std::to_string(r.width()) + " x " + std::to_string(r.height()) + ", pede " +
                       std::to_string(need.width()) + " x " + std::to_string(need.height()) + ")");
    }
    if (const auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int t = 0; t < tabs->count(); ++t) {
        if (!tabs->isTabVisible(t)) continue;
        const QString text = tabs->tabText(t).remove(QLatin1Char('&'));
        if (tabs->tabRect(t).width() < tabs->fontMetrics().horizontalAdvance(text)) {
          faults.push_back("aba \"" + text_of(tabs->tabText(t)) + "\" cortada");
        }
      }
    }
    if (const auto* label = qobject_cast<QLabel*>(w)) {
      const bool cut =
          label->wordWrap()
              ? label->heightForWidth(label->width()) > label->height() + 1
              : label->pixmap().isNull() && label->fontMetrics().horizontalAdvance(label->text()) >
                                                label->contentsRect().width() + 1;
      if (cut) faults.push_back(describe(w, names) + " com o texto cortado");
    }
    for (size_t j = i + 1; j < shown.size(); ++j) {
      if (r.intersects(shown[j]->geometry())) {
        faults.push_back(describe(w, names) + " sobre " + describe(shown[j], names));
      }
    }
  }
  // The insides of lists, grids, combos and spin boxes (header, scroll bars, the edit inside)
  // are the toolkit's own.
  for (QWidget* w : shown) {
    if (qobject_cast<QAbstractScrollArea*>(w) == nullptr &&
        qobject_cast<QAbstractSpinBox*>(w) == nullptr && qobject_cast<QComboBox*>(w) == nullptr) {
      check_widgets(w, names, faults);
    }
  }
}

void check_headers(QWidget* window, std::vector<std::string>& faults) {
  for (QHeaderView* header : window->findChildren<QHeaderView*>()) {
    if (!header->isVisibleTo(window) || header->orientation() != Qt::Horizontal) continue;
    QAbstractItemModel* model = header->model();
    if (model == nullptr) continue;
    for (int i = 0; i < header->count(); ++i) {
      if (header->isSectionHidden(i) || header->sectionSize(i) == 0) continue;
      const QString text = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      const int need = header->fontMetrics().horizontalAdvance(text) + 8;
      if (header->sectionSize(i) < need) {
        faults.push_back("coluna \"" + text_of(text) + "\" estreita demais para o título");
      }
    }
  }
}

// Controls shown together in one window that answer the same Alt+letter: the key would reach
// only one of them, or none. Buttons, check boxes and options, the tabs of the tab bars shown,
// and the items of the window's own menu bar and tool bars.
void check_access_keys(QWidget* window, std::vector<std::string>& faults) {
  std::map<QString, std::vector<QString>> holders;
  const auto note = [&](const QString& caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty()) holders[key.toString(QKeySequence::PortableText)].push_back(caption);
  };
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    // A tool bar's buttons stand for its actions, counted below.
    if (button->isVisibleTo(window) && qobject_cast<QToolBar*>(button->parentWidget()) == nullptr)
      note(button->text());
  }
  for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
    if (!tabs->isVisibleTo(window)) continue;
    for (int t = 0; t < tabs->count(); ++t)
      if (tabs->isTabVisible(t)) note(tabs->tabText(t));
  }
  std::vector<QWidget*> bars;
  for (QMenuBar* bar : window->findChildren<QMenuBar*>()) bars.push_back(bar);
  for (QToolBar* bar : window->findChildren<QToolBar*>()) bars.push_back(bar);
  for (QWidget* bar : bars) {
    if (!bar->isVisibleTo(window)) continue;
    for (QAction* action : bar->actions())
      if (action->isVisible() && !action->isSeparator()) note(action->text());
  }
  for (const auto& [key, captions] : holders) {
    if (captions.size() < 2) continue;
    std::string which;
    for (const QString& caption : captions)
      which += (which.empty() ? "\"" : ", \"") + text_of(caption) + "\"";
    faults.push_back(text_of(key) + " em mais de um controle: " + which);
  }
}

// Text fields of a set length stretched far beyond what that length needs.
void check_field_widths(ui::Form& form, ui_qt::FormView& view, std::vector<std::string>& faults) {
  for (ui::Control* control : form.Controls()) {
    if (control->kind() != ui::ControlKind::TextBox || !control->shown()) continue;
    const auto& box = static_cast<const ui::TextBox&>(*control);
    if (box.MultiLine() || box.MaxLength() <= 0) continue;
    QWidget* w = view.widget(*control);
    if (w == nullptr) continue;
    const int chars = std::min(box.MaxLength() + 1, 60);
    const int room = w->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 40;
    if (w->width() > room) {
      faults.push_back(control->Name() + " esticado além do seu tamanho (" +
                       std::to_string(w->width()) + " px para " + std::to_string(box.MaxLength()) +
                       " caracteres)");
    }
  }
}

// The controls that take the focus but that Tab never reaches from the first one.
void check_tab_order(ui::Form& form, std::vector<std::string>& faults) {
  std::set<const ui::Control*> reached;
  const ui::Control* c = form.next_control(nullptr);
  while (c != nullptr && reached.insert(c).second) c = form.next_control(c);
  for (const ui::Control* control : form.Controls()) {
    if (!control->can_take_focus() || !control->TabStop()) continue;
    if (reached.count(control) == 0)
      faults.push_back(control->Name() + " fora da ordem de tabulação");
  }
}

TEST_P(FormsFitTest, FitsTheScreenAndShowsEveryControl) {
  const ProgramForm& entry = GetParam();
  form_ = entry.make();
  prepare_program_form(*form_, Session().Connection());
  if (form_->MDIChild()) {
    main_ = std::make_unique<mdiMain>();
    core::register_main_window(main_.get());
    main_->show();
    settle();
  }
  try {
    form_->Show();
  } catch (const std::exception& e) {
    FAIL() << entry.name << " não abriu: " << e.what();
  }
  settle();
  ASSERT_TRUE(form_->loaded()) << entry.name << " fechou ao abrir";
  std::vector<std::string> faults;
  ASSERT_NO_FATAL_FAILURE(check_window(entry.name, faults));
  // Bringing up a page of a tab control never changes the window's size.
  QWidget* window = host_->view(*form_)->window();
  const QSize opened = window->size();
  for (ui::Control* control : form_->Controls()) {
    if (control->kind() != ui::ControlKind::TabControl || !control->shown()) continue;
    auto& tabs = static_cast<ui::TabControl&>(*control);
    const int first = tabs.Tab();
    for (int page = 0; page < tabs.Tabs() && form_->loaded(); ++page) {
      if (!tabs.TabVisible(page) || page == first) continue;
      tabs.SetTab(page);
      host_->view(*form_)->flush();
      settle();
      // The page's own buttons come into view beside the window's.
      check_access_keys(window, faults);
      if (window->size() != opened) {
        faults.push_back(
            tabs.Name() + " na aba \"" + tabs.TabCaption(page) + "\" muda a janela de " +
            std::to_string(opened.width()) + " x " + std::to_string(opened.height()) + " para " +
            std::to_string(window->width()) + " x " + std::to_string(window->height()));
      }
    }
    if (form_->loaded()) tabs.SetTab(first);
  }

  std::string found;
  for (const std::string& f : faults) found += "\n  " + f;
  if (kLayoutStillToConvert.count(entry.name) != 0) {
    EXPECT_FALSE(faults.empty()) << entry.name << " já está bom: tire-o da lista de espera";
    return;
  }
  EXPECT_TRUE(faults.empty()) << entry.name << ":" << found;
}

// The parameters editor opens with no section shown: each of its pages is shown in turn and
// must fit as the editor does.
class SettingsPagesFitTest : public FormsFitTest {};

TEST_F(SettingsPagesFitTest, EveryPageOfTheParametersEditorFits) {
  auto editor = std::make_unique<frmControl_Panel_Settings>();
  frmControl_Panel_Settings& f = *editor;
  form_ = std::move(editor);
  f.Show();
  settle();
  const std::array<ui::TabControl*, 7> sections = {
      &f.tabSett_Ambiente, &f.tabSett_Cadastros, &f.tabSett_Compras,   &f.tabSett_Producao,
      &f.tabSett_Vendas,   &f.tabSett_Sellpoint, &f.tabSett_Financeiro};
  for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
    for (int page = 0; page < sections[static_cast<std::size_t>(s)]->Tabs(); ++page) {
      const std::string picture =
          "frmControl_Panel_Settings_" + std::to_string(s) + "_" + std::to_string(page);
      SCOPED_TRACE(picture);
      f.ShowSection(s, page);
      settle();
      std::vector<std::string> faults;
      ASSERT_NO_FATAL_FAILURE(check_window(picture, faults));
      std::string found;
      for (const std::string& fault : faults) found += "\n  " + fault;
      EXPECT_TRUE(faults.empty()) << picture << ":" << found;
    }
  }
}

// The registration cards must fit the screen after a save and after a record is loaded again,
// as well as when they open, without changing size; Alt+S saves the customer from any field.
class CardsFitTest : public FormsFitTest {
 protected:
  // The window as it is now fits, or does not while its form waits in kLayoutStillToConvert;
  // `grown` tells that it changed size since it opened.
  void expect_fits(const std::string& picture, bool grown = false) {
    std::vector<std::string> faults;
    ASSERT_NO_FATAL_FAILURE(check_window(picture, faults));
    if (grown) faults.push_back("mudou de tamanho");
    std::string found;
    for (const std::string& f : faults) found += "\n  " + f;
    if (kLayoutStillToConvert.count(form_->Name()) != 0) {
      EXPECT_FALSE(faults.empty()) << picture << " já está bom: tire-o da lista de espera";
      return;
    }
    EXPECT_TRUE(faults.empty()) << picture << ":" << found;
  }
  // The size of the open form's window.
  QSize window_size() { return host_->view(*form_)->window()->size(); }
};

TEST_F(CardsFitTest, AltSSavesTheCustomerCardMeasuredAfterEachSaveAndReload) {
  db::Connection& conn = Session().Connection();
  conn.execute("INSERT INTO Customer_Type (cuty_pkey, cuty_desc) VALUES ('0000000001', 'Varejo')");
  clear_seeded({"Cities"});
  conn.execute(
      "INSERT INTO Cities (city_ibge_code, city_desc, city_uf, city_uf_ibge_code)"
      " VALUES ('3550308', 'SÃO PAULO', 'SP', '35')");
  conn.execute(
      "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
      " voqr_form_name_cadastro) VALUES ($1, 'MNU_CADASTRO_CLIENTES', 'HIEDP', 'frmCustomer')",
      {db::Value(Session().UserKey)});
  auto owned = std::make_unique<registers::frmCustomer>();
  registers::frmCustomer& f = *owned;
  form_ = std::move(owned);
  f.Show();
  settle();
  ASSERT_NO_FATAL_FAILURE(expect_fits("frmCustomer_aberto"));
  const QSize opened = window_size();
  // Every page fits as it is brought up, with the window's size kept.
  for (int page = 1; page < f.tabCustomer.Tabs(); ++page) {
    f.tabCustomer.SetTab(page);
    settle();
    ASSERT_NO_FATAL_FAILURE(
        expect_fits("frmCustomer_aba_" + std::to_string(page + 1), window_size() != opened));
  }
  f.tabCustomer.SetTab(0);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    f.VoqNew();
    f.optPessoa_Juridica.SetValue(true);
    f.cboTipoCliente.SetListIndex(0);
    f.cboSituacao.SetListIndex(0);
    f.txtDescricao.SetText("Padaria Central Ltda " + std::to_string(round));
    f.txtFantasia.SetText("Padaria Central " + std::to_string(round));
    for (auto* country : {&f.txtPais, &f.txtCobranca_Pais, &f.txtEntrega_Pais})
      country->SetText("BRASIL");
    f.cboUF.SetText("SP - São Paulo");
    f.txtCidade.SetText("Sao Paulo");
    f.txtDocu_02.SetText("ISENTO");
    f.txtEmail.SetText("padaria@central.com.br");
    f.txtTelefone_1.SetText("(11) 3333-4444");
    settle();
    QWidget* field = host_->view(f)->widget(f.txtFantasia);
    ASSERT_NE(field, nullptr);
    QWidget* window = host_->view(f)->window();
    window->activateWindow();
    QTest::qWaitForWindowActive(window);
    QTest::keyClick(field, Qt::Key_S, Qt::AltModifier);
    settle();
    ASSERT_FALSE(f.CurrentKey().empty())
        << "Alt+S did not save; asked: " << (asked_.empty() ? "" : asked_.back());
    ASSERT_NO_FATAL_FAILURE(
        expect_fits("frmCustomer_salvo_" + std::to_string(round), window_size() != opened));
    // What a save writes in the footer never widens the card.
    EXPECT_EQ(window_size().width(), opened.width());
    const std::string key = f.CurrentKey();
    ASSERT_TRUE(f.VoqLoad(key));
    settle();
    ASSERT_NO_FATAL_FAILURE(
        expect_fits("frmCustomer_recarregado_" + std::to_string(round), window_size() != opened));
    // What a save writes in the footer never widens the card.
    EXPECT_EQ(window_size().width(), opened.width());
  }
}

TEST_F(CardsFitTest, TheSupplierCardFitsAfterASaveAndAReload) {
  auto owned = std::make_unique<registers::frmDistributor>();
  registers::frmDistributor& f = *owned;
  form_ = std::move(owned);
  f.Show();
  settle();
  ASSERT_NO_FATAL_FAILURE(expect_fits("frmDistributor_aberto"));
  const QSize opened = window_size();
  app_test::type_a_supplier(f);
  // A long name, which the card's header and footer show after the save.
  f.txtDescricao.user_replace("Distribuidora Alfa de Ferragens e Ferramentas Industriais S.A.");
  f.cmdSalvar.user_click();
  settle();
  ASSERT_FALSE(f.DistKey().empty()) << (asked_.empty() ? "" : asked_.back());
  ASSERT_NO_FATAL_FAILURE(expect_fits("frmDistributor_salvo", window_size() != opened));
  const std::string key = f.DistKey();
  ASSERT_TRUE(f.VoqLoad(key));
  settle();
  ASSERT_NO_FATAL_FAILURE(expect_fits("frmDistributor_recarregado", window_size() != opened));
}

// Each entry of the control panel is drawn with an icon of its own, not the blank file icon
// that stands for a missing picture.
TEST_F(FormsFitTest, EveryEntryOfTheControlPanelHasAnIcon) {
  auto owned = std::make_unique<frmControl_Panel>();
  frmControl_Panel& f = *owned;
  form_ = std::move(owned);
  f.Show();
  settle();
  QWidget* list = host_->view(f)->widget(f.lvwPainel);
  ASSERT_NE(list, nullptr);
  auto* icons = list->findChild<QListWidget*>();
  ASSERT_NE(icons, nullptr);
  ASSERT_EQ(icons->count(), f.lvwPainel.ItemCount());
  const QImage blank =
      QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(32).toImage();
  for (int i = 0; i < icons->count(); ++i) {
    const QListWidgetItem* item = icons->item(i);
    const QImage drawn = item->icon().pixmap(32).toImage();
    EXPECT_FALSE(drawn.isNull()) << text_of(item->text());
    EXPECT_NE(drawn, blank) << text_of(item->text());
  }
}

INSTANTIATE_TEST_SUITE_P(ProgramForms, FormsFitTest, ::testing::ValuesIn(program_forms()),
                         [](const ::testing::TestParamInfo<ProgramForm>& info) {
                           return info.param.name;
                         });

}  // namespace

// The entry form of budgets and orders, the standard one and the Quenda firm's: every page of
// each document type fits as it is brought up, with the window's size kept.
TEST_F(CardsFitTest, EveryPageOfTheBudgetAndOrderEntryFits) {
  for (const bool firm : {false, true})
    for (long type : {1L, 2L}) {
      SCOPED_TRACE(type);
      std::unique_ptr<sales::frmPedVenda> owned =
          firm ? std::make_unique<custom::frmPedVenda_Quenda>()
               : std::make_unique<sales::frmPedVenda>();
      sales::frmPedVenda& f = *owned;
      form_ = std::move(owned);
      f.SetTipoDocumento(type);
      f.VoqNew();
      f.Show();
      settle();
      const std::string name = std::string(firm ? "frmPedVenda_Quenda_" : "frmPedVenda_") +
                               (type == 1 ? "orcamento" : "pedido");
      ASSERT_NO_FATAL_FAILURE(expect_fits(name + "_aba_1"));
      const QSize opened = window_size();
      // The items page opens once the customer and the movement type are given.
      f.perCustomer.SetDescription("CLIENTE DE TESTE");
      if (f.cboTipoMovimento.ListCount() == 0) f.cboTipoMovimento.AddItem("VENDA");
      f.cboTipoMovimento.SetListIndex(0);
      for (int page = 1; page < f.tabPedido_Orcamento.Tabs(); ++page) {
        if (!f.tabPedido_Orcamento.TabVisible(page)) continue;
        f.tabPedido_Orcamento.SetTab(page);
        settle();
        ASSERT_NO_FATAL_FAILURE(
            expect_fits(name + "_aba_" + std::to_string(page + 1), window_size() != opened));
      }
      f.Unload();
      form_.reset();
    }
}

// The counter: every page of a new order and of a new budget fits as the clerk brings it up.
TEST_F(CardsFitTest, EveryPageOfTheCounterFits) {
  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    auto owned = std::make_unique<sales::counter_sale::frmPedVenda_Balcao>();
    sales::counter_sale::frmPedVenda_Balcao& f = *owned;
    form_ = std::move(owned);
    f.Show();
    settle();
    f.Novo_Documento(mode);
    settle();
    const std::string name =
        std::string("frmPedVenda_Balcao_") + (mode == 0 ? "orcamento" : "pedido");
    using Counter = sales::counter_sale::frmPedVenda_Balcao;
    f.tabBalcao.SetTabVisible(Counter::kGerencial, true);  // as setting ERP_FL_TAB_GERENC asks
    for (int page : {Counter::kDetalhado, Counter::kDadosAdicionais, Counter::kListaPreco,
                     Counter::kManutencao, Counter::kGerencial, Counter::kOrdensServico}) {
      f.tabBalcao.SetTab(page);
      settle();
      ASSERT_NO_FATAL_FAILURE(expect_fits(name + "_aba_" + std::to_string(page)));
    }
    f.Unload();
    form_.reset();
  }
}

TEST_F(CardsFitTest, EveryPageOfTheTechnicalSheetFitsWithAProductShown) {
  db::Connection& conn = Session().Connection();
  conn.execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_type,"
      " prod_fal3_fkey, prod_prmo_fkey) VALUES ('FT1', 'FT1', 'MESA DE JANTAR EM MADEIRA MACIÇA',"
      " 'UN', '2', '01010101', 'FTS'), ('FT2', 'FT2', 'TAMPO DE VIDRO TEMPERADO 10 MM', 'UN',"
      " '2', '01010101', NULL);"
      "INSERT INTO Product_Mount (prmo_pkey) VALUES ('FTS');"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_order) VALUES ('FTI', 'FTS', 'FT2', 1.5, 1);");
  auto owned = std::make_unique<products::technical_sheet::frmProduct_FichaTecnica>();
  products::technical_sheet::frmProduct_FichaTecnica& f = *owned;
  form_ = std::move(owned);
  f.Load();
  f.perProduto.SetCode("FT1");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  f.Show();
  settle();
  ASSERT_NO_FATAL_FAILURE(expect_fits("frmProduct_FichaTecnica_aba_1"));
  const QSize opened = window_size();
  for (int page = 1; page < f.tabFichaTecnica.Tabs(); ++page) {
    f.tabFichaTecnica.SetTab(page);
    settle();
    ASSERT_NO_FATAL_FAILURE(expect_fits("frmProduct_FichaTecnica_aba_" + std::to_string(page + 1),
                                        window_size() != opened));
  }
  f.Unload();
  form_.reset();
}
