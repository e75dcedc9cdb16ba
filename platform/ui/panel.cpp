/*
 * Stores a caption and its alignment, reporting changes to the observer, and turns a user click
 * into Click without asking for the focus.
 */
#include "platform/ui/panel.h"

#include "platform/ui/dispatch.h"

namespace ui {

Panel::Panel(Form* form, std::string name, std::string caption)
    : Control(form, std::move(name), ControlKind::Panel), caption_(std::move(caption)) {}

void Panel::SetCaption(std::string caption) {
  // An equal caption is not reported.
  if (caption == caption_) return;
  caption_ = std::move(caption);
  changed(Prop::Caption);
}

void Panel::SetAlignment(int alignment) {
  alignment_ = alignment;
  changed(Prop::Style);
}

void Panel::user_click() {
  require_usable("click");
  run_event([&] { raise(Click); });
}

}  // namespace ui
