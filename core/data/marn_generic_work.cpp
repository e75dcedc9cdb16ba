#include "core/data/marn_generic_work.h"

#include "core/session/session_context.h"
#include "platform/vb/application_context.h"
#include "platform/vb/interaction.h"

namespace Marn_Generic {
namespace {

// The work window installed, in the application context.
struct InstalledWorkWindow {
  WorkWindow* window = nullptr;
};

void set_pointer(int pointer) {
  if (vb::Interaction* desk = vb::current_interaction()) desk->set_pointer(pointer);
}

void let_screen_repaint() {
  if (vb::Interaction* desk = vb::current_interaction()) desk->let_events_run();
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

WorkWindow* work_window() { return Application().State<InstalledWorkWindow>().window; }

void set_work_window(WorkWindow* window) {
  Application().State<InstalledWorkWindow>().window = window;
}

void BeginWork(std::string_view message) {
  set_pointer(vb::vbHourglass);
  if (!Session().Silent)
    if (WorkWindow* window = work_window()) window->busy(message);
  let_screen_repaint();
}

void EndWork() {
  if (WorkWindow* window = work_window()) ignoring_errors([&] { window->idle(!Session().Silent); });
  ignoring_errors([] { set_pointer(vb::vbDefault); });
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
  if (Session().Silent || vb::current_interaction() == nullptr) return;
  if (WorkWindow* window = work_window()) window->show_wait(message, can_close, seconds, modal);
}

void ShowWorkProgress(double value, double max) {
  if (Session().Silent) return;
  if (WorkWindow* window = work_window()) window->main_progress(value, max);
}

WaitProgress::WaitProgress(double max, std::string_view message) {
  if (Session().Silent || vb::current_interaction() == nullptr) return;
  window_ = work_window();
  if (window_ != nullptr) window_->open_progress(max, message);
}

void WaitProgress::step(double value) {
  if (window_ != nullptr) window_->progress(value);
}

void WaitProgress::message(std::string_view text) {
  if (window_ != nullptr) window_->progress_message(text);
}

}  // namespace Marn_Generic
