/*
 * Refills a currency combo from what read_currencies returns at each call, keeping every key
 * beside its text and resetting the selection last, once the entries exist.
 */
#include "purchasing/screens/inbound/audit/currency_entries.h"

#include "core/money/quotation_list.h"
#include "platform/ui/keyed_entries.h"

namespace purchasing::quotations {

void CarregaUnidadesMonetarias(ui::ComboBox& combo, bool all_first) {
  combo.Clear();
  if (all_first) ui::add_keyed(combo, "<TODOS>", "");
  for (const core::money::CurrencyEntry& c : core::money::read_currencies())
    ui::add_keyed(combo, c.desc + " - " + c.symbol, c.key);
  combo.SetListIndex(all_first ? 0 : -1);
}

}  // namespace purchasing::quotations
