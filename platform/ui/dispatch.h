// How user events enter the model. Every user action (a click, a key, a timer tick, a close box)
// runs through run_event, the one place where an exception escaping a handler is caught and
// handed to the error handler, so that no handler takes the program down silently. Exceptions
// raised by handlers that code triggers (Change after a Text set in code) reach that code, as
// the code that set the text expects to trap them.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/vb/interaction.h"

namespace ui {

// Thrown by End() (platform/vb/interaction.h): run_event stops it, ShowModal throws it again
// once its form is closed, so that no code after End runs.
using vb::EndProgram;

// A test or a renderer asked a control for something a user could not do (click a disabled
// button, pick a list entry that does not exist). Thrown to the caller, never to a handler.
class UserActionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Runs one user event. Exceptions go to the error handler; EndProgram ends the event quietly.
// Once the program is ending, further events are not run.
void run_event(const std::function<void()>& event);

// True while a user event is running (at any depth).
bool in_event();

// The one error handler. The default shows the error's text in a critical message box.
using ErrorHandler = std::function<void(std::exception_ptr)>;
void set_error_handler(ErrorHandler handler);  // an empty handler restores the default
void report_error(std::exception_ptr error);

// The text shown for an error: the run-time error's number and text, or what() of others.
std::string error_text(std::exception_ptr error);

// Called by run_event when the outermost event ends and no modal form is shown: the point
// where nothing below on the stack can hold a reference to a discarded form.
class IdleListener {
 public:
  virtual ~IdleListener() = default;
  virtual void on_idle() = 0;
};
void add_idle_listener(IdleListener* listener);
void remove_idle_listener(IdleListener* listener);

namespace detail {
// ShowModal brackets its wait with these, so that idle work waits for the outermost dialog.
void enter_modal();
void leave_modal();
}  // namespace detail

}  // namespace ui
