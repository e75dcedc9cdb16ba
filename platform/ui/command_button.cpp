/*
 * A push button that passes its default and cancel roles on to its form and raises Click from the
 * mouse or the space key. Both roles go through one form call, whose flag is false for default and
 * true for cancel.
 */
#include "platform/ui/command_button.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"

namespace ui {

CommandButton::CommandButton(Form* form, std::string name, std::string caption)
    : Control(form, std::move(name), ControlKind::CommandButton), caption_(std::move(caption)) {}

CommandButton::~CommandButton() {
  // Gives up each role still held, passing null in place of the button being destroyed.
  if (default_) form().set_default_button(nullptr, false);
  if (cancel_) form().set_default_button(nullptr, true);
}

void CommandButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  changed(Prop::Caption);
}

void CommandButton::SetDefault(bool is_default) {
  if (is_default == default_) return;
  default_ = is_default;
  form().set_default_button(is_default ? this : nullptr, false);
  changed(Prop::Style);
}

void CommandButton::SetCancel(bool is_cancel) {
  if (is_cancel == cancel_) return;
  cancel_ = is_cancel;
  form().set_default_button(is_cancel ? this : nullptr, true);
  changed(Prop::Style);
}

void CommandButton::SetPicture(std::string picture) {
  picture_ = std::move(picture);
  changed(Prop::Picture);
}

void CommandButton::user_click() {
  require_usable("click");
  run_event([&] {
    if (!take_user_focus()) return;
    raise(Click);
  });
}

void CommandButton::key_press_default(int key_ascii) {
  // Raises Click directly, without the usability and focus steps of user_click.
  if (key_ascii == vbKeySpace) raise(Click);
}

}  // namespace ui
