/*
 * Keeps one option chosen per group by searching the form's controls whenever an option is set, so
 * no group list is stored. A user click takes the focus first and then follows the same path as
 * code.
 */
#include "platform/ui/option_button.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"

namespace ui {

OptionButton::OptionButton(Form* form, std::string name, std::string caption)
    : Control(form, std::move(name), ControlKind::OptionButton), caption_(std::move(caption)) {}

void OptionButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  changed(Prop::Caption);
}

void OptionButton::SetValue(bool value) {
  if (value == value_) return;
  value_ = value;
  changed(Prop::Value);
  // Clearing an option ends here: no other is chosen in its place and no Click is raised.
  if (!value) return;
  // The others of the group: option buttons of the same container and page.
  for (Control* c : form().Controls()) {
    if (c == this || c->kind() != ControlKind::OptionButton) continue;
    auto* other = static_cast<OptionButton*>(c);
    if (other->Container() == Container() && other->ContainerPage() == ContainerPage() &&
        other->value_) {
      other->value_ = false;
      other->changed(Prop::Value);
    }
  }
  // Raised after the others are cleared, so a handler sees only this option set in the group.
  raise(Click);
}

void OptionButton::user_click() {
  require_usable("click");
  run_event([&] {
    if (!take_user_focus()) return;
    SetValue(true);
  });
}

}  // namespace ui
