#include "platform/ui/dispatch.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/vb/application_context.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

// The state of the program's event dispatch, in the application context.
struct Dispatch {
  int event_depth = 0;
  int modal_depth = 0;
  bool in_error_handler = false;
  ErrorHandler error_handler;
  std::vector<IdleListener*> idle_listeners;
};

Dispatch& dispatch() { return Application().State<Dispatch>(); }

void run_idle() {
  const std::vector<IdleListener*>& current = dispatch().idle_listeners;
  const auto listeners = current;  // a listener may remove itself
  for (IdleListener* listener : listeners) {
    if (std::find(current.begin(), current.end(), listener) != current.end()) {
      listener->on_idle();
    }
  }
}

void default_error_handler(std::exception_ptr error) {
  const std::string text = "Ocorreu um erro não tratado.\n\n" + error_text(error);
  if (current_host() == nullptr) {
    std::cerr << text << '\n';
    return;
  }
  MsgBox(text, vbCritical, "VoqMarn");
}

struct DepthGuard {
  DepthGuard() { ++dispatch().event_depth; }
  ~DepthGuard() { --dispatch().event_depth; }
};

}  // namespace

void run_event(const std::function<void()>& event) {
  Host* host = current_host();
  if (host != nullptr && host->ending()) return;
  {
    DepthGuard depth;
    try {
      event();
    } catch (const EndProgram&) {
      // The Host was told by End(); the event just stops here.
    } catch (...) {
      try {
        report_error(std::current_exception());
      } catch (const EndProgram&) {
        // The error handler chose to end the program.
      }
    }
  }
  if (dispatch().event_depth == 0 && dispatch().modal_depth == 0) run_idle();
}

bool in_event() { return dispatch().event_depth > 0; }

void set_error_handler(ErrorHandler handler) { dispatch().error_handler = std::move(handler); }

void report_error(std::exception_ptr error) {
  Dispatch& d = dispatch();
  if (d.in_error_handler) {
    // An error inside the error handler itself: nothing left to show it with.
    std::cerr << "Erro ao tratar erro: " << error_text(error) << '\n';
    return;
  }
  d.in_error_handler = true;
  try {
    if (d.error_handler) {
      d.error_handler(error);
    } else {
      default_error_handler(error);
    }
  } catch (const EndProgram&) {
    d.in_error_handler = false;
    throw;
  } catch (...) {
    std::cerr << "Erro ao tratar erro: " << error_text(std::current_exception()) << '\n';
  }
  d.in_error_handler = false;
}

std::string error_text(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const vb::RuntimeError& e) {
    return "Erro " + std::to_string(e.number()) + ": " + e.description();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Erro desconhecido.";
  }
}

void add_idle_listener(IdleListener* listener) { dispatch().idle_listeners.push_back(listener); }

void remove_idle_listener(IdleListener* listener) {
  std::erase(dispatch().idle_listeners, listener);
}

namespace detail {
void enter_modal() { ++dispatch().modal_depth; }
// Idle work waits for the end of the next outermost event: the code that showed the dialog may
// still read the dialog's fields.
void leave_modal() { --dispatch().modal_depth; }
}  // namespace detail

}  // namespace ui
