/*
 * Keeps the desktop state that does not depend on drawing: the loaded forms, the stacking order of
 * the visible ones and the active one. A form enters through add_form, rises through
 * form_became_visible and activate, drops out through form_became_hidden and leaves through
 * remove_form, with virtual hooks informing the derived Host on the way. accepts_input reads the
 * same stacking order to decide what the user can reach.
 */
#include "platform/ui/host.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/form.h"
#include "platform/vb/application_context.h"
#include "platform/vb/interaction.h"

namespace ui {
namespace {

// The Host the program shows its forms on, in the application context.
struct CurrentHost {
  Host* host = nullptr;
};

// Returns a reference so that set_host can assign the slot itself.
Host*& current() { return Application().State<CurrentHost>().host; }

}  // namespace

Host::~Host() {
  // Forms can outlive the desktop; a null host_ is what user_key and user_type test before
  // accepting input.
  for (Form* form : forms_) form->host_ = nullptr;
  if (current() == this) set_host(nullptr);
}

int Host::ask(std::string_view prompt, int buttons, std::string_view title) {
  return message_box({std::string(prompt), buttons, std::string(title)});
}

std::optional<std::string> Host::ask_text(std::string_view prompt, std::string_view title,
                                          std::string_view default_text) {
  return input_box({std::string(prompt), std::string(title), std::string(default_text)});
}

std::string Host::front_window_name() const {
  const Form* form = active_form();
  return form != nullptr ? form->Name() : std::string();
}

void Host::form_loaded(Form&) {}
void Host::form_shown(Form&) {}
void Host::form_hidden(Form&) {}
void Host::form_unloaded(Form&) {}
void Host::timer_changed(Timer&) {}
void Host::mouse_pointer_changed(int) {}
void Host::do_events() {}
void Host::program_ending() {}

Form* Host::active_form() const { return active_; }

Form* Host::mdi_form() const {
  for (Form* form : forms_) {
    if (form->IsMDIForm()) return form;
  }
  return nullptr;
}

Form* Host::active_child() const {
  // The topmost visible child counts, even while active_ is the main window or another form.
  for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it) {
    if ((*it)->MDIChild()) return *it;
  }
  return nullptr;
}

void Host::set_mouse_pointer(int pointer) {
  if (pointer == mouse_pointer_) return;
  mouse_pointer_ = pointer;
  mouse_pointer_changed(pointer);
}

void Host::end_program() {
  if (ending_) return;
  // Set before the hook, so a call made from within program_ending returns at once.
  ending_ = true;
  program_ending();
}

bool Host::accepts_input(const Form& form) const {
  if (!form.Visible() || !form.Enabled()) return false;
  // Everything below the topmost modal form is out of the user's reach.
  for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it) {
    // Testing the form before the modal check lets a modal form itself take input. With A, modal B
    // and C from bottom to top, C and B are reachable but A is not.
    if (*it == &form) return true;
    if ((*it)->modal()) return false;
  }
  return false;
}

void Host::add_form(Form& form) {
  forms_.push_back(&form);
  form.host_ = this;
  form_loaded(form);
}

void Host::remove_form(Form& form) {
  // The pointers go before the hook runs, and unlike form_became_hidden no window below is
  // activated.
  std::erase(z_order_, &form);
  if (active_ == &form) active_ = nullptr;
  std::erase(forms_, &form);
  form.host_ = nullptr;
  form_unloaded(form);
}

void Host::form_became_visible(Form& form) {
  form_shown(form);
  activate(form);
}

void Host::form_became_hidden(Form& form) {
  std::erase(z_order_, &form);
  form_hidden(form);
  if (active_ != &form) return;
  active_ = nullptr;
  // The window below comes to the front again.
  if (!z_order_.empty()) activate(*z_order_.back());
}

void Host::activate(Form& form) {
  // Erasing first moves a form already listed to the top without listing it twice.
  std::erase(z_order_, &form);
  z_order_.push_back(&form);
  if (active_ == &form) return;
  Form* previous = active_;
  active_ = &form;
  // The MDI main window stays active behind its child windows: switching between it and a
  // child raises no Deactivate on it.
  if (previous != nullptr && !previous->IsMDIForm()) previous->deactivated();
  // A Deactivate handler may have activated another form or hidden this one, in which case
  // Activate must not follow.
  if (active_ == &form) form.activated();
}

Host* current_host() { return current(); }

Host& host() {
  if (current() == nullptr) throw std::logic_error("no ui::Host is set");
  return *current();
}

void set_host(Host* host) {
  current() = host;
  // Both slots change together, so questions asked through vb::Interaction reach the same desktop
  // as the forms.
  vb::set_interaction(host);
}

}  // namespace ui
