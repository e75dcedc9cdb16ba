// What a form holds that the user can type or choose, taken as one text: the text of every text,
// masked and combo box, the values of numeric edits, check and option buttons and date pickers,
// the codes of look-up fields, and the rows of grids and list views. Two snapshots of a form
// differ when its input changed between them, which is how a form tells unsaved input.
#pragma once

#include <string>

#include "platform/ui/form.h"

namespace ui {

std::string entry_snapshot(const Form& form);

}  // namespace ui
