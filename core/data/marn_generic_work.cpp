#include "core/data/marn_generic_work.h"

#include <string>

#include "core/dialogs/frmWork.h"
#include "core/services/application_services.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui/progress_bar.h"

namespace Marn_Generic {
namespace {

void set_pointer(int pointer) {
  if (ui::Host* host = ui::current_host()) host->set_mouse_pointer(pointer);
}

void let_screen_repaint() {
  if (ui::Host* host = ui::current_host()) host->do_events();
}

// Runs one step of EndWork; a failing step must not keep the next ones from running.
template <class Step>
void ignoring_errors(Step step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

frmWork& work_form() { return Forms().get<frmWork>(); }
frmWork* find_work_form() { return Forms().find<frmWork>(); }

void BeginWork(std::string_view message) {
  set_pointer(ui::vbHourglass);
  if (!Session().Silent) {
    if (core::MainWindowServices* main = core::main_window()) {
      main->set_status_text(1, std::string(message));
      main->set_taskbar_progress(true);
      main->set_lock_enabled(false);
    }
  }
  let_screen_repaint();
}

void EndWork() {
  core::MainWindowServices* main = Session().Silent ? nullptr : core::main_window();
  if (main != nullptr) {
    ignoring_errors([&] { main->set_status_text(1, ""); });
    ignoring_errors([&] {
      if (ui::ProgressBar* bar = main->progress_bar()) {
        bar->SetMin(0);
        bar->SetValue(0);
      }
    });
    ignoring_errors([&] { main->set_taskbar_progress(false); });
    ignoring_errors([&] { main->set_lock_enabled(true); });
  }
  ignoring_errors([] {
    if (frmWork* work = find_work_form(); work != nullptr && work->loaded()) work->Unload();
  });
  ignoring_errors([] { set_pointer(ui::vbDefault); });
  ignoring_errors([] { let_screen_repaint(); });
}

BusyWork::BusyWork(std::string_view message) { BeginWork(message); }

BusyWork::~BusyWork() { end(); }

void BusyWork::message(std::string_view text) {
  BeginWork(text);
  on_ = true;
}

void BusyWork::end() {
  if (!on_) return;
  on_ = false;
  EndWork();
}

void ShowWorkForm(std::string_view message, bool can_close, int seconds, bool modal) {
  if (Session().Silent || ui::current_host() == nullptr) return;
  frmWork& work = work_form();
  work.Load();
  work.set_can_close(can_close);
  work.set_message(std::string(message));
  work.start_countdown(seconds);
  // A window already shown modally only takes the new text.
  if (work.modal()) return;
  // A modal window that can neither be closed nor count down would hold the program for
  // ever: it is shown without blocking instead.
  const bool show_modal = seconds > 0 || (modal && can_close);
  if (show_modal && work.Visible()) work.Hide();  // progress texts shown before, modeless
  work.Show(show_modal ? ui::vbModal : ui::vbModeless);
}

}  // namespace Marn_Generic
