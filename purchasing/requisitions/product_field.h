// The product field of the requisition windows: its search event, answered alike everywhere.
// Mode 0 opens the product search (grade parents and children offered) and fills the field
// with the chosen product's code and description; mode 1 looks the typed code up. `found` is
// set when the field then shows a description; with `exclude_disposable` a typed code of a
// disposable product (or of one without family) shows none.
#pragma once

#include <string>

#include "platform/ui/lookup_field.h"

namespace purchasing {

void resolve_product(ui::LookupField& field, std::string& key, bool& found, int mode,
                     bool exclude_disposable = false);

}  // namespace purchasing
