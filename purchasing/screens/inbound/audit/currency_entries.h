// The currency combo of the exchange-rate forms: one entry per currency, by description, its
// text the description, " - " and the symbol, its key kept with the entry.
#pragma once

#include "platform/ui/combo_box.h"

namespace purchasing::quotations {

// Clears the combo and fills it; with `all_first` an entry "<TODOS>" (no key) leads and is
// selected, otherwise nothing is selected.
void CarregaUnidadesMonetarias(ui::ComboBox& combo, bool all_first);

}  // namespace purchasing::quotations
