// The runtime's numeric constants (platform/vb/constants.h) as the forms name them: ui::vbYes,
// ui::vbKeyReturn, ui::RGB, ui::Color...
#pragma once

#include "platform/vb/constants.h"

namespace ui {
using namespace vb::constants;
}  // namespace ui
