// The supplier field of the purchase order console and reports: its search event, answered
// alike in both. Mode 0 opens the supplier search and shows the chosen supplier's code and
// name; mode 1 looks up the company's supplier of the typed code. `found` is set when the
// field then shows a name.
#pragma once

#include <string>

#include "platform/ui/lookup_field.h"

namespace purchasing {

void resolve_supplier(ui::LookupField& field, std::string& key, bool& found, int mode);

}  // namespace purchasing
