// The subcontractor field of the industrialization forms: a supplier code of six digits
// resolved in the session's company, or a supplier chosen in the supplier search; the field
// shows the supplier's code and name and holds its key.
#pragma once

#include "platform/ui/lookup_field.h"

namespace production::industrialization {

void attach_supplier_lookup(ui::CodeDescription& field);

}  // namespace production::industrialization
