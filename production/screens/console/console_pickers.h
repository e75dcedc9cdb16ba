// The pickers of the console and its reports dialog: a product chosen in the product search or
// found by its code, and a register (manufacturer, equipment, technician) chosen in the generic
// search by its description or found by its code. Each answers a picker's Search event.
#pragma once

#include <string>

#include "platform/ui/lookup_field.h"

namespace production::console {

void product_search(ui::PersistCombo& field, std::string& key, bool& found, int mode);

struct RegisterPicker {
  const char* table;
  const char* shown;  // the description column
  const char* key;
  const char* code;
  const char* caption;  // of the search dialog
};
void register_search(const RegisterPicker& r, ui::PersistCombo& field, std::string& key,
                     bool& found, int mode);

}  // namespace production::console
