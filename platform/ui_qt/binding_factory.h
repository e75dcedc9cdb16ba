// The binding for each kind of control: which Qt widgets stand for it.
#pragma once

#include "platform/ui_qt/control_binding.h"

namespace ui_qt {

// A new binding, owned by the view (a QObject child of it); build() is the caller's.
ControlBinding* create_binding(FormView& view, ui::Control& control);

}  // namespace ui_qt
