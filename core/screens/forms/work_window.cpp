/*
 * Shows the program as busy or idle on the main window and drives one shared wait window that
 * doubles as a progress window. Calls that open the wait window create it when needed, while
 * updates and closing only look it up, so a late progress call does not bring up a new one. The
 * main window, its bar and the wait window are fetched again on each call, and whichever is absent
 * is passed over.
 */
#include "core/screens/forms/work_window.h"

#include <string>

#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmWork.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "platform/ui/constants.h"
#include "platform/ui/form.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/timer.h"
#include "platform/vb/application_context.h"

namespace Marn_Generic {
namespace {

// Runs one step of the idle state; a failing step must not keep the next ones from running.
template <class Step>
void ignoring_errors(Step step) {
  try {
    step();
  } catch (...) {
  }
}

class DesktopWorkWindow : public WorkWindow {
 public:
  void busy(std::string_view message) override {
    if (core::MainWindowServices* main = core::main_window()) {
      main->set_status_text(1, std::string(message));
      main->set_taskbar_progress(true);
      main->set_lock_enabled(false);
    }
  }

  // With main_window false the status text, bar and lock button stay as they are; the wait window
  // is closed either way.
  void idle(bool main_window) override {
    core::MainWindowServices* main = main_window ? core::main_window() : nullptr;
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
  }

  // Positive seconds make the window modal even when modal is false; with 0 seconds both modal and
  // can_close must be true, so (false, 0, true) for the last three arguments shows it modeless.
  void show_wait(std::string_view message, bool can_close, int seconds, bool modal) override {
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

  void main_progress(double value, double max) override {
    core::MainWindowServices* main = core::main_window();
    ui::ProgressBar* bar = main != nullptr ? main->progress_bar() : nullptr;
    if (bar == nullptr) return;
    // The maximum goes first, so the value is set against the new range and not the previous one.
    bar->SetMax(max);
    bar->SetValue(value);
  }

  void open_progress(double max, std::string_view message) override {
    // A window left over from an earlier wait is unloaded first, so the progress layout is applied
    // after a new Load.
    if (frmWork* old = find_work_form(); old != nullptr && old->loaded()) old->Unload();
    frmWork& work = work_form();
    work.Load();
    work.AjustarParaProgresso();
    work.pgbStatus.SetMax(max);
    work.set_can_close(false);
    work.set_message(std::string(message));
    work.Show(ui::vbModeless);
  }

  void progress(double value) override {
    if (frmWork* work = find_work_form(); work != nullptr && work->loaded())
      work->pgbStatus.SetValue(value);
  }

  void progress_message(std::string_view message) override {
    if (frmWork* work = find_work_form(); work != nullptr && work->loaded())
      work->set_message(std::string(message));
  }

  // Returns the timer's former setting for the caller to hand to resume_reminders, so a timer that
  // was already off stays off.
  bool pause_reminders() override {
    ui::Timer* timer = reminder_timer();
    if (timer == nullptr) return true;
    const bool was_on = timer->Enabled();
    timer->SetEnabled(false);
    return was_on;
  }

  // Looked up again: the main window may have gone meanwhile.
  void resume_reminders(bool was_on) override {
    if (ui::Timer* timer = reminder_timer()) timer->SetEnabled(was_on);
  }

 private:
  // Gives null when the main window, its form or the control is absent, and also when the control
  // is not a timer; both callers test for it.
  static ui::Timer* reminder_timer() {
    core::MainWindowServices* main = core::main_window();
    ui::Form* form = main ? main->form() : nullptr;
    return form ? dynamic_cast<ui::Timer*>(form->control("tmrCRM")) : nullptr;
  }
};

}  // namespace

// The object lives in the application's state, and set_work_window receives only its address.
void InstallWorkWindow() { set_work_window(&Application().State<DesktopWorkWindow>()); }

frmWork& work_form() { return Forms().get<frmWork>(); }
frmWork* find_work_form() { return Forms().find<frmWork>(); }

}  // namespace Marn_Generic
