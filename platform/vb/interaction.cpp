/*
 * Forwards what the program asks of its user to one Interaction, whose pointer sits in the
 * application context's state and is borrowed, not owned. BusyPointer reads the same pointer but
 * accepts null.
 */
#include "platform/vb/interaction.h"

#include <stdexcept>

#include "platform/vb/application_context.h"

namespace vb {
namespace {

// The desktop answering the program, in the application context.
struct CurrentInteraction {
  Interaction* interaction = nullptr;
};

Interaction*& current() { return Application().State<CurrentInteraction>().interaction; }

Interaction& desk() {
  if (current() == nullptr) throw std::logic_error("no desktop is set to answer the program");
  return *current();
}

}  // namespace

Interaction* current_interaction() { return current(); }
void set_interaction(Interaction* interaction) { current() = interaction; }

int MsgBox(std::string_view prompt, int buttons, std::string_view title) {
  return desk().ask(prompt, buttons, title);
}

std::string InputBox(std::string_view prompt, std::string_view title,
                     std::string_view default_text) {
  return desk().ask_text(prompt, title, default_text).value_or(std::string());
}

void End() {
  // The desktop is told first, since nothing after the throw runs; with none set, the throw alone
  // ends the program.
  if (Interaction* d = current()) d->close_program();
  throw EndProgram();
}

void DoEvents() { desk().let_events_run(); }

BusyPointer::BusyPointer() : desk_(current()) {
  if (desk_ == nullptr) return;
  saved_ = desk_->pointer();
  desk_->set_pointer(vbHourglass);
}

BusyPointer::~BusyPointer() {
  // If another desktop, or none, has been set meanwhile, desk_ may be gone, so it is compared but
  // not called.
  if (desk_ != nullptr && current() == desk_) desk_->set_pointer(saved_);
}

}  // namespace vb
