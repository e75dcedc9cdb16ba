// The carrier field of the mass-change windows and the cards: a search of the carriers by
// name, or a typed code zero-filled to the field's width and completed with the company code.
#pragma once

#include <string>

namespace ui {
class CodeDescription;
}

namespace registers {

// The Search handler of a carrier code/description field: fills the field's code and name,
// hands the carrier's key back in `key` and sets `found` when a carrier has it.
void search_carrier(ui::CodeDescription& field, std::string& key, bool& found, int mode);

// The same for the customer and supplier cards: the search lists the carriers by name, and the
// field shows the chosen or typed carrier's own code and name.
void search_card_carrier(ui::CodeDescription& field, std::string& key, bool& found, bool by_code);

}  // namespace registers
