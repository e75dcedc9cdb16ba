/*
 * Fills a combo with the warehouses left by the filters and the branch, and settles the starting
 * selection.
 */
#include "stock/screens/commands/warehouse_picker.h"

#include "platform/ui/keyed_entries.h"

namespace stock {

void LoadCombo_Almoxarifados_New(ui::ComboBox& combo, const std::string& sDefault,
                                 const WarehouseFilters& filters, const std::string& sSite) {
  const std::vector<core::StockWarehouse> warehouses = warehouse_choices(filters, sSite);
  combo.Clear();
  for (const core::StockWarehouse& w : warehouses) {
    const int index = ui::add_keyed(combo, w.description, w.key);
    if (is_default_warehouse(w.key, sDefault)) combo.SetListIndex(index);
  }
  // An index still below 0 means no key matched; the count test keeps entry 0 from being selected
  // in an empty list.
  if (combo.ListIndex() < 0 && !sDefault.empty() && combo.ListCount() > 0) combo.SetListIndex(0);
}

}  // namespace stock
