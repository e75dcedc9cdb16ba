// The four buttons a record card moves by code or by name with: first, last, previous and next
// (indexes 0 to 3), every one named as its row.
#pragma once

#include <array>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"

namespace registers {

using NavigationButtons = std::array<ui::CommandButton, 4>;

inline NavigationButtons navigation_buttons(ui::Form* form, const char* name) {
  return {{{form, name, "|<"}, {form, name, ">|"}, {form, name, "<"}, {form, name, ">"}}};
}

}  // namespace registers
