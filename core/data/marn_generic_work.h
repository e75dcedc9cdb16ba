// The busy state of the program and its wait window. BeginWork shows that a long operation
// runs (hourglass, the message in the main window's status bar, taskbar progress, the
// lock-session button disabled); EndWork ends it, whether or not one was begun, and never
// fails. ShowWorkForm shows the shared wait window, with an optional countdown. In silent mode
// (no user: batch and connector runs) the main window is left alone and no window is shown.
// Without a desktop or a main window the steps that need them are skipped. The screens show the
// busy state and the wait window (WorkWindow, installed at start by InstallWorkWindow of
// core/screens/forms/work_window.h); without one only the mouse pointer changes.
#pragma once

#include <string_view>

namespace Marn_Generic {

// How the busy state is shown on the desktop.
class WorkWindow {
 public:
  virtual ~WorkWindow() = default;
  // The message in the status bar, taskbar progress on, the lock-session button disabled.
  virtual void busy(std::string_view message) = 0;
  // Every step of the busy state undone, each one even when another failed; the main window's
  // steps only when `main_window` (not in silent mode). Never throws.
  virtual void idle(bool main_window) = 0;
  // The wait window, as ShowWorkForm describes it.
  virtual void show_wait(std::string_view message, bool can_close, int seconds, bool modal) = 0;
  // The main window's progress bar at `value` of `max`; nothing without one.
  virtual void main_progress(double value, double max) = 0;
  // The wait window in its progress layout, shown without blocking: opened (an earlier wait
  // window closed first) over `max` steps, moved on, its message changed.
  virtual void open_progress(double max, std::string_view message) = 0;
  virtual void progress(double value) = 0;
  virtual void progress_message(std::string_view message) = 0;
  // The main window's reminder timer switched off while a companion program runs (its pop-ups
  // would come up behind or over the program's own window): whether it was on, and back on.
  virtual bool pause_reminders() = 0;
  virtual void resume_reminders(bool was_on) = 0;
};

// The main window's progress bar at `value` of `max`, for work that moves it while busy; nothing
// in silent mode or without a main window.
void ShowWorkProgress(double value, double max);

// The wait window in its progress layout for the length of a block, shown without blocking (not
// in silent mode, nor without a desktop):
//
//   Marn_Generic::WaitProgress wait(items.size(), "Processando item 1, aguarde...");
//   wait.step(n + 1);
//   wait.message("Processando item 2, aguarde...");
//
// EndWork (or the busy state's end) closes it.
class WaitProgress {
 public:
  WaitProgress(double max, std::string_view message);
  WaitProgress(const WaitProgress&) = delete;
  WaitProgress& operator=(const WaitProgress&) = delete;

  void step(double value);
  void message(std::string_view text);
  bool shown() const { return window_ != nullptr; }

 private:
  WorkWindow* window_ = nullptr;
};

// The work window of this process; null before one is installed.
WorkWindow* work_window();
void set_work_window(WorkWindow* window);

// Starts the busy state, or replaces its message when it is on; then lets the screen repaint.
void BeginWork(std::string_view message);
// Ends the busy state: status text, progress bar and taskbar progress cleared, lock-session
// button enabled (not in silent mode); the wait window unloaded; the normal pointer back.
void EndWork();
// The busy state for the length of a block: begun with the message, ended (EndWork) when the
// block ends, also by an early return or an exception, so no path leaves the program busy.
//
//   Marn_Generic::BusyWork busy("Importando tabela, AGUARDE...");
//   busy.message("Atualizando cadastro 50 de 200");  // a new text while the work goes on
//   busy.end();  // sooner, before a message box; the scope then does nothing more
//
// As with the pair it replaces, ending ends the whole busy state, begun by whomever.
class BusyWork {
 public:
  explicit BusyWork(std::string_view message);
  ~BusyWork();
  BusyWork(const BusyWork&) = delete;
  BusyWork& operator=(const BusyWork&) = delete;

  // BeginWork with the new text; after end() it begins the busy state again.
  void message(std::string_view text);
  // EndWork now, once.
  void end();

 private:
  bool on_ = true;
};

// Shows the wait window with the message, its close button enabled only when `can_close`.
// With seconds above 0 the window counts down modally and the call returns once it closed
// itself; otherwise it is shown modally or not as asked. Nothing happens in silent mode.
void ShowWorkForm(std::string_view message, bool can_close = false, int seconds = 0,
                  bool modal = false);

}  // namespace Marn_Generic
