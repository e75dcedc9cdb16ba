// How other screens open the production order form: one order by key, editable or read-only,
// in the form's shared instance (a second instance for a dependent order opened from the form
// itself), or a new order; each shown modally and unloaded when it closes.
#pragma once

#include <string>

namespace production {

void show_production_order(const std::string& pror_pkey, bool updatable);
void show_dependent_production_order(const std::string& pror_pkey);
void show_new_production_order();

}  // namespace production
