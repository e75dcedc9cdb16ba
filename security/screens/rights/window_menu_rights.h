// The older menu validation of a window: its menu items and shortcut buttons as the session
// user's detailed rights rows name them.
#pragma once

#include "platform/vb/variant.h"

namespace ui {
class Form;
}

namespace security {

// Shows and enables the window's menu items and shortcut buttons named by the session user's
// `VOQ_DetailedRight` rows, after hiding them all (separators stay). Always Empty; an error
// leaves the menu as far as it got and is never reported.
vb::Variant MenuValidate(ui::Form& form);

}  // namespace security
