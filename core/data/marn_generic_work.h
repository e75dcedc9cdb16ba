// The busy state of the program and its wait window. BeginWork shows that a long operation
// runs (hourglass, the message in the main window's status bar, taskbar progress, the
// lock-session button disabled); EndWork ends it, whether or not one was begun, and never
// fails. ShowWorkForm shows the shared wait window, with an optional countdown. In silent mode
// (no user: batch and connector runs) the main window is left alone and no window is shown.
// Without a desktop Host or a main window the steps that need them are skipped.
#pragma once

#include <string_view>

class frmWork;

namespace Marn_Generic {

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

// The shared wait window (created on first use); null from find_work_form when none exists.
frmWork& work_form();
frmWork* find_work_form();

}  // namespace Marn_Generic
