// The warehouse picker that screens fill their warehouse combo with: the warehouses the
// current user and branch may use, filtered by their kind flags, ordered by description, each
// entry keyed by its warehouse (read back with ui::selected_key), a default preselected.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"

namespace stock {

// A kind flag's filter: the flag must be set, must be clear, or is ignored. Any other number a
// caller passes reads as Ignore.
enum class FlagFilter : int { Clear = -1, Ignore = 0, Set = 1 };

struct WarehouseFilters {
  FlagFilter venda = FlagFilter::Ignore;        // sales warehouse
  FlagFilter recebimento = FlagFilter::Ignore;  // receiving warehouse
  FlagFilter wip = FlagFilter::Ignore;          // work in progress
  FlagFilter terceiros = FlagFilter::Ignore;    // stock of third parties
  FlagFilter quarentena = FlagFilter::Ignore;   // quarantine
};

// Clears and fills the combo. The entry whose key, without braces, equals sDefault exactly is
// selected; with a default that matches none, the first entry; with an empty default, none.
// An empty branch applies no branch restriction.
void LoadCombo_Almoxarifados_New(ui::ComboBox& combo, const std::string& sDefault,
                                 const WarehouseFilters& filters, const std::string& sSite);

}  // namespace stock
