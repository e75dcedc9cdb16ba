/*
 * Connects the form model to Qt in both directions. Model notices arrive as the overridden Host
 * calls, run the base class first where it keeps its own record, and then act on the FormView or
 * QTimer that stands for the form or timer. Qt's signals go back as user actions, after which the
 * MDI area is set again to the child the model calls active. The two maps are the shared state:
 * their QPointer values turn null when Qt deletes the object, so look-ups must allow for null. A
 * QApplication has to exist first, and exec runs the main loop until the ending handler leaves it.
 */
#include "platform/ui_qt/qt_host.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <stdexcept>

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"
#include "platform/ui_qt/desktop_keys.h"
#include "platform/ui_qt/desktop_look.h"
#include "platform/ui_qt/dialogs.h"
#include "platform/ui_qt/file_dialog.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/main_window.h"
#include "platform/ui_qt/menu_binding.h"
#include "platform/ui_qt/qt_convert.h"
#include "platform/ui_qt/shown_windows_log.h"
#include "platform/vb/application_context.h"

namespace ui_qt {
namespace {

// Qt's translation of its own texts, installed once, owned by the application object.
struct PortugueseTranslator {
  QTranslator* translator = nullptr;
};

// Qt's own texts (file dialogs, "Mostrar detalhes...") in Brazilian Portuguese, and its
// calendars and numbers the Brazilian way.
void install_portuguese() {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  QTranslator*& translator = Application().State<PortugueseTranslator>().translator;
  if (translator != nullptr) return;
  // The pointer is stored before loading, so a translation file that cannot be read is not tried
  // again by the next host. The parent is the application, so the translator outlives the host
  // that made it.
  translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_pt_BR"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

// Numbers without a shape of their own, 99 and 0 among them, come out as the arrow, so the caller
// gets a usable cursor for any number.
Qt::CursorShape cursor_of(int pointer) {
  switch (pointer) {
    case 1:
      return Qt::ArrowCursor;
    case 2:
      return Qt::CrossCursor;
    case 3:
      return Qt::IBeamCursor;
    case ui::vbHourglass:
      return Qt::WaitCursor;
    case 12:
      return Qt::ForbiddenCursor;
    case 13:
      return Qt::BusyCursor;
    case 99:
    case 0:
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

// The check for an application comes first because everything after it hangs on that object.
// Becoming the current host is the last step, so the model cannot reach a host whose key filter or
// ending handler is still unset.
QtHost::QtHost() {
  if (QApplication::instance() == nullptr) {
    throw std::logic_error("ui_qt::QtHost needs a QApplication");
  }
  // Windows close through the model; the program ends through End, never by itself.
  QApplication::setQuitOnLastWindowClosed(false);
  install_portuguese();
  apply_desktop_look();
  keys_ = std::make_unique<DesktopKeys>();
  QCoreApplication::instance()->installEventFilter(keys_.get());
  ShownWindowsLog::install_from_environment(keys_.get());
  ending_handler_ = [] { QCoreApplication::exit(0); };
  ui::set_host(this);
}

// Entries whose object Qt has already deleted hold null, and deleting null does nothing. The
// override cursor is popped because Qt keeps those on a stack for the whole application, where it
// would outlast the host. The current host is cleared only if it is still this one, so a host that
// took over in the meantime stays.
QtHost::~QtHost() {
  for (auto& [timer, qtimer] : timers_) delete qtimer.data();
  for (auto& [form, view] : views_) delete view.data();
  if (wait_cursor_) QApplication::restoreOverrideCursor();
  if (ui::current_host() == this) ui::set_host(nullptr);
}

// --- asking the user -----------------------------------------------------------------------

QWidget* QtHost::dialog_parent() const {
  // A modal window comes first, since a dialog placed over a window it blocks could end up behind
  // it. An MDI child is passed over in favour of the main window, and with neither the dialog has
  // no parent.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (ui::Form* form = active_form()) {
    if (FormView* v = view(*form)) {
      if (v->window_kind() != FormView::WindowKind::Child) return v->window();
    }
  }
  if (MainWindow* main = main_window()) return main;
  return nullptr;
}

int QtHost::message_box(const ui::MessageBoxRequest& request) {
  return show_message_box(dialog_parent(), request);
}

std::optional<std::string> QtHost::input_box(const ui::InputBoxRequest& request) {
  return show_input_box(dialog_parent(), request);
}

int QtHost::task_dialog(const ui::TaskDialogRequest& request) {
  return show_task_dialog(dialog_parent(), request);
}

std::optional<std::string> QtHost::file_dialog(const ui::FileDialogRequest& request) {
  return show_file_dialog(dialog_parent(), request);
}

std::optional<ui::Color> QtHost::color_dialog(ui::Color current) {
  // The colour travels as red in the lowest byte, then green and blue.
  const QColor initial(static_cast<int>(current & 0xFF), static_cast<int>((current >> 8) & 0xFF),
                       static_cast<int>((current >> 16) & 0xFF));
  // A cancelled dialog returns an invalid colour, which becomes nullopt, so cancelling differs
  // from choosing black. Going back, red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
  const QColor chosen = QColorDialog::getColor(initial, dialog_parent(), QStringLiteral("Cor"),
                                               QColorDialog::DontUseNativeDialog);
  if (!chosen.isValid()) return std::nullopt;
  return static_cast<ui::Color>(chosen.red()) | (static_cast<ui::Color>(chosen.green()) << 8) |
         (static_cast<ui::Color>(chosen.blue()) << 16);
}

// The view is flushed before the binding is looked up, so the menu popped up is the one that
// exists after pending changes. The result is null when the form has no view or the menu has no
// binding of the menu kind.
ui::Menu* QtHost::popup_menu(ui::Form& form, ui::Menu& menu) {
  FormView* v = view(form);
  if (v == nullptr) return nullptr;
  v->flush();
  auto* b = dynamic_cast<MenuBinding*>(v->binding(menu));
  if (b == nullptr) return nullptr;
  return b->pop_up(QCursor::pos());
}

void QtHost::run_modal(ui::Form& form) {
  if (FormView* v = view(form)) v->run_modal();
}

// --- following the model -------------------------------------------------------------------

FormView* QtHost::view(const ui::Form& form) const {
  // Null means either that the form has no entry or that its view has been deleted.
  auto it = views_.find(&form);
  return it == views_.end() ? nullptr : it->second.data();
}

MainWindow* QtHost::main_window() const {
  ui::Form* mdi = mdi_form();
  FormView* v = mdi != nullptr ? view(*mdi) : nullptr;
  return v != nullptr ? v->main_window() : nullptr;
}

void QtHost::form_loaded(ui::Form& form) {
  Host::form_loaded(form);
  // A form loaded again while an old view remains gets a new one: the old view is retired before
  // its entry is overwritten, as nothing here would reach it afterwards.
  if (FormView* old = view(form)) old->retire();
  auto* v = new FormView(*this, form);
  views_[&form] = v;
  if (MainWindow* main = v->main_window()) {
    // The main window is the context object, so the connection disappears together with it.
    QObject::connect(main->mdi_area(), &QMdiArea::subWindowActivated, main,
                     [this](QMdiSubWindow* sub) { child_window_activated(sub); });
  }
}

void QtHost::form_shown(ui::Form& form) {
  Host::form_shown(form);
  if (FormView* v = view(form)) v->show();
}

void QtHost::form_hidden(ui::Form& form) {
  Host::form_hidden(form);
  if (FormView* v = view(form)) v->hide();
  resync_active_child();
}

void QtHost::form_unloaded(ui::Form& form) {
  Host::form_unloaded(form);
  auto it = views_.find(&form);
  if (it == views_.end()) return;
  QPointer<FormView> v = it->second;
  // The entry goes before the view is retired, so a look-up made during the retiring finds no view
  // for this form. The local QPointer still reaches it.
  views_.erase(it);
  if (v) v->retire();
  resync_active_child();
}

void QtHost::child_window_activated(QWidget* sub_window) {
  // A null window means no child is active, which is no choice by the user. A count above zero
  // means the host is moving the active window itself.
  if (activation_quiet_ > 0 || sub_window == nullptr) return;
  for (auto& [form, v] : views_) {
    if (!v || v->window() != sub_window) continue;
    ui::Form& f = const_cast<ui::Form&>(*form);
    if (active_form() == &f) return;
    // Only the user's own click or key brings a child forward; Qt's choices after a child
    // closes give way to the model's.
    if (QGuiApplication::mouseButtons() == Qt::NoButton &&
        QGuiApplication::keyboardModifiers() == Qt::NoModifier) {
      resync_active_child();
      return;
    }
    // The model may refuse the activation by throwing UserActionError, which ends here. The resync
    // after it covers both outcomes: Qt's active child follows whatever the model decided.
    ui::run_event([&] {
      try {
        f.user_activate();
      } catch (const ui::UserActionError&) {
      }
    });
    resync_active_child();
    return;
  }
}

void QtHost::resync_active_child() {
  MainWindow* main = main_window();
  if (main == nullptr) return;
  ui::Form* child = active_child();
  FormView* v = child != nullptr ? view(*child) : nullptr;
  QMdiSubWindow* sub = v != nullptr ? v->sub_window() : nullptr;
  // Leaving when the right child is already active avoids needless activation signals. Otherwise
  // the scope is opened before the switch, so child_window_activated ignores the signal it causes.
  if (sub == nullptr || main->mdi_area()->activeSubWindow() == sub) return;
  ActivationScope quiet(*this);
  main->mdi_area()->setActiveSubWindow(sub);
}

void QtHost::timer_changed(ui::Timer& timer) {
  Host::timer_changed(timer);
  // The subscript adds an empty entry for a timer not seen before. For a timer that is not running
  // the erase below removes it again, and the slot reference must not be used after that.
  QPointer<QTimer>& slot = timers_[&timer];
  if (!timer.running()) {
    // The timer may be ticking right now: let the tick finish before the QTimer goes.
    if (slot) {
      slot->stop();
      slot->deleteLater();
    }
    timers_.erase(&timer);
    return;
  }
  if (!slot) {
    slot = new QTimer;
    ui::Timer* model = &timer;
    QObject::connect(slot.data(), &QTimer::timeout, slot.data(), [this, model] {
      // A tick queued before the timer stopped finds it gone from the list.
      if (timers_.count(model) != 0) model->user_tick();
    });
  }
  // Starting a running QTimer restarts it, so each notice for a running timer begins a full new
  // interval.
  slot->start(timer.Interval());
}

// --- services ------------------------------------------------------------------------------

std::string QtHost::clipboard_text() { return from_q(QGuiApplication::clipboard()->text()); }

void QtHost::set_clipboard_text(const std::string& text) {
  QGuiApplication::clipboard()->setText(to_q(text));
}

void QtHost::clear_clipboard() { QGuiApplication::clipboard()->clear(); }

void QtHost::mouse_pointer_changed(int pointer) {
  // The previous override is popped before a new one is pushed, so this host has at most one on
  // Qt's stack. The flag is set for any pointer but the default, not just the hourglass.
  if (wait_cursor_) {
    QApplication::restoreOverrideCursor();
    wait_cursor_ = false;
  }
  if (pointer == ui::vbDefault) return;
  QApplication::setOverrideCursor(QCursor(cursor_of(pointer)));
  wait_cursor_ = true;
}

void QtHost::do_events() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// The first day, month or year letter in the system's short format decides: "dd/MM/yyyy" gives
// true, "M/d/yy" and "yyyy-MM-dd" give false. A format with none of them counts as day first.
bool QtHost::locale_day_first() const {
  const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
  for (const QChar c : format) {
    if (c == QLatin1Char('d')) return true;
    if (c == QLatin1Char('M') || c == QLatin1Char('y')) return false;
  }
  return true;
}

ui::ScreenMetrics QtHost::screen() const {
  ui::ScreenMetrics m;
  QScreen* s = QGuiApplication::primaryScreen();
  if (s == nullptr) return m;
  const double dpi = s->logicalDotsPerInch();
  // An inch has 1440 twips, so 96 dots an inch give 15 twips a pixel and 120 give 12; adding 0.5
  // rounds to the nearest. At 15, a screen 1920 pixels wide measures 28800 twips.
  const int twips = dpi > 0 ? static_cast<int>(1440.0 / dpi + 0.5) : kTwipsPerPixel;
  m.twips_per_pixel_x = twips;
  m.twips_per_pixel_y = twips;
  m.width = s->size().width() * twips;
  m.height = s->size().height() * twips;
  return m;
}

// The timers stop before the handler runs, so none of them ticks while the event loops are being
// left.
void QtHost::program_ending() {
  for (auto& [timer, qtimer] : timers_) {
    if (qtimer) qtimer->stop();
  }
  if (ending_handler_) ending_handler_();
}

int QtHost::exec() {
  // Qt ignores an exit asked for before the loop runs, so a program that ended during start-up
  // would otherwise enter the loop and stay there.
  if (ending()) return 0;
  return QApplication::exec();
}

}  // namespace ui_qt
