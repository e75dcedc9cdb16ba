// The carrier field of the mass-change windows: a search of the carriers by name, or a typed
// code zero-filled to the field's width and completed with the company code.
#pragma once

#include <string>

namespace ui {
class CodeDescription;
}

namespace registers {

// The Search handler of a carrier code/description field: fills the field's code and name,
// hands the carrier's key back in `key` and sets `found` when a carrier has it.
void search_carrier(ui::CodeDescription& field, std::string& key, bool& found, int mode);

}  // namespace registers
