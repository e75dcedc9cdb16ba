/*
 * Stores the caption and alignment, reports their changes to observers and turns a user's click
 * into the Click event.
 */
#include "platform/ui/label.h"

#include "platform/ui/dispatch.h"

namespace ui {

Label::Label(Form* form, std::string name, std::string caption)
    : Control(form, std::move(name), ControlKind::Label), caption_(std::move(caption)) {}

void Label::SetCaption(std::string caption) {
  // An equal caption returns early, so observers are not told to redraw for nothing.
  if (caption == caption_) return;
  caption_ = std::move(caption);
  changed(Prop::Caption);
}

void Label::SetAlignment(int alignment) {
  alignment_ = alignment;
  changed(Prop::Style);
}

void Label::user_click() {
  require_usable("click");
  run_event([&] { raise(Click); });
}

}  // namespace ui
