/*
 * Stores the group box's caption and reports each assignment to the control's observers, even an
 * unchanged one.
 */
#include "platform/ui/frame.h"

namespace ui {

Frame::Frame(Form* form, std::string name, std::string caption)
    : Control(form, std::move(name), ControlKind::Frame), caption_(std::move(caption)) {}

void Frame::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  changed(Prop::Caption);
}

}  // namespace ui
