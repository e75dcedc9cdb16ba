// The hourglass for the length of a piece of work: the runtime's BusyPointer
// (platform/vb/interaction.h), shown by the current Host.
#pragma once

#include "platform/vb/interaction.h"

namespace ui {
using vb::BusyPointer;
}  // namespace ui
