/*
 * Keeps a caption and a three-state value. Clicks and the space key both go through SetValue, the
 * one place that raises Click.
 */
#include "platform/ui/check_box.h"

#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"

namespace ui {

CheckBox::CheckBox(Form* form, std::string name, std::string caption)
    : Control(form, std::move(name), ControlKind::CheckBox), caption_(std::move(caption)) {}

void CheckBox::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  changed(Prop::Caption);
}

void CheckBox::SetValue(int value) {
  if (value < vbUnchecked || value > vbGrayed) {
    throw vb::RuntimeError(380, "Invalid property value");
  }
  // Setting the same value again raises no Click.
  if (value == value_) return;
  value_ = value;
  changed(Prop::Value);
  raise(Click);
}

void CheckBox::user_click() {
  require_usable("click");
  run_event([&] {
    // If the focus cannot move here, the value stays as it was.
    if (!take_user_focus()) return;
    // A grayed box turns to unchecked.
    SetValue(value_ == vbUnchecked ? vbChecked : vbUnchecked);
  });
}

void CheckBox::key_press_default(int key_ascii) {
  if (key_ascii == vbKeySpace) SetValue(value_ == vbUnchecked ? vbChecked : vbUnchecked);
}

}  // namespace ui
