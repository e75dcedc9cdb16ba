// The console's filter panel as the filter reads it: every list's chosen key, the typed texts,
// the chosen entries of the multi-choice fields and the current page.
#pragma once

#include "invoicing/console/console_filter.h"
#include "invoicing/screens/console/frmManutNF.h"

namespace invoicing {

console::ConsolePage page_of(int tab);
console::FilterPanel read_panel(frmManutNF& f);
// The filter's conditions with their "?" marks; the note box shows the number they used.
console::Conditions panel_conditions(frmManutNF& f, const console::FilterOptions& options);

}  // namespace invoicing
