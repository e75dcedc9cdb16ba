// The code-and-description fields of the manual document windows that name a register record
// by its code: the typed code is resolved under the field's key prefix, or a record is chosen
// in the generic search over the register.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/lookup_field.h"

namespace invoicing::manual {

// Wires `field`'s search: its key is `prefix()` followed by its code, its description
// `name_of(key)`; `found_follow_up`, when given, runs with the key of a record found.
void wire_code_field(ui::CodeDescription& field, const char* table, const char* shown,
                     const char* key_column, std::function<std::string()> prefix,
                     std::string (*name_of)(const std::string&),
                     std::function<void(const std::string&)> found_follow_up = {});

}  // namespace invoicing::manual
