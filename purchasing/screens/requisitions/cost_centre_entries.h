// The cost-centre list of the requisition windows: one entry per share, drawn in a fixed-width
// font as the name (35 characters), " | ", the percentage and "%"; the percentage and the cost
// centre's key are kept with the entry, where they are read back.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/vb/currency.h"
#include "purchasing/requisitions/requisition_store.h"

namespace purchasing::cost_centres {

void add(ui::ComboBox& list, const std::string& name, vb::Currency percent, const std::string& key);
// The shares the list holds, in its order.
std::vector<requisition_store::Share> shares_of(const ui::ComboBox& list);
// The list holds the site's default cost centre at 100 %, selected, or nothing.
void fill_default(ui::ComboBox& list, const std::string& site);
// The percentage in the standard format ("1.234,50" in Brazil).
std::string standard(vb::Currency value);
// The box's number with its decimals after the second cut.
vb::Currency cut_to_cents(double value);

}  // namespace purchasing::cost_centres
