// The warehouse picker that screens fill their warehouse combo with: the warehouses the
// current user and branch may use, filtered by their kind flags, ordered by description, each
// entry keyed by its warehouse (read back with ui::selected_key), a default preselected.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "stock/commands/warehouse_choices.h"

namespace stock {

// Clears and fills the combo. The entry whose key, without braces, equals sDefault exactly is
// selected; with a default that matches none, the first entry; with an empty default, none.
// An empty branch applies no branch restriction.
void LoadCombo_Almoxarifados_New(ui::ComboBox& combo, const std::string& sDefault,
                                 const WarehouseFilters& filters, const std::string& sSite);

}  // namespace stock
