// What the program's code asks of the person running it, without knowing how it is shown:
// message boxes and input boxes, letting waiting events run, the hourglass, ending the program,
// the name of the window in front. The desktop that runs the program (the form layer's Host)
// answers them; objects, stores and services reach the user through these calls alone, so they
// build and run below the form layer. With no desktop set, a question is a programming error
// (it throws); the hourglass and letting events run then do nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/constants.h"

namespace vb {

// Thrown by End(): unwinds the handlers in progress up to the user event (or, outside any event,
// to the caller: main catches it), so that no code after End runs.
class EndProgram {};

// The desktop's side of the calls below.
class Interaction {
 public:
  virtual ~Interaction() = default;
  // The answer (vbOK, vbYes, ...) to a message box of `buttons` (added flags).
  virtual int ask(std::string_view prompt, int buttons, std::string_view title) = 0;
  // The text typed, or null when the user cancelled.
  virtual std::optional<std::string> ask_text(std::string_view prompt, std::string_view title,
                                              std::string_view default_text) = 0;
  virtual void let_events_run() = 0;
  virtual int pointer() const = 0;
  virtual void set_pointer(int pointer) = 0;
  // The program is ending: the desktop leaves its loop after the event in progress.
  virtual void close_program() = 0;
  // The name of the window the user works in, or empty.
  virtual std::string front_window_name() const = 0;
};

// The desktop of this process (null before one is set and after it is gone).
Interaction* current_interaction();
void set_interaction(Interaction* interaction);

int MsgBox(std::string_view prompt, int buttons = vbOKOnly, std::string_view title = {});
// The text typed, or "" when the user cancelled (callers cannot tell a cancel from no text).
std::string InputBox(std::string_view prompt, std::string_view title = {},
                     std::string_view default_text = {});
// Ends the program: the desktop is told and EndProgram unwinds the handlers in progress.
[[noreturn]] void End();
void DoEvents();

// BusyPointer: the hourglass for the length of a piece of work. The pointer shown before comes
// back when the scope ends, also when the work throws; scopes nest. With no desktop (a batch
// job) it does nothing.
//
//   void frmX::cmdProcessar_Click() {
//     vb::BusyPointer busy;
//     run_the_work();  // an error leaves the pointer as it was
//   }
class BusyPointer {
 public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  Interaction* desk_;
  int saved_ = 0;
};

}  // namespace vb
