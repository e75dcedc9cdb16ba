/*
 * Turns a search or a typed code into a supplier key; both ways end in one store lookup, which
 * fills the field and the two output arguments.
 */
#include "purchasing/screens/buy_orders/browse/supplier_field.h"

#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"

namespace purchasing {

void resolve_supplier(ui::LookupField& field, std::string& key, bool& found, int mode) {
  std::string chosen;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Distributor search;
    // A cancelled search returns before anything is written, so the field, `key` and `found` keep
    // their values.
    if (!search.ShowSearch()) return;
    chosen = vb::Trim(search.DistributorKey());
    if (chosen.empty()) return;
  } else if (mode == ui::kLookupCode) {
    chosen = Session().CompanyCode + vb::Trim(field.Code());
  } else {
    return;
  }
  const auto supplier = buy_orders::entry::supplier(Session().Connection(), chosen);
  const std::string desc = supplier ? vb::Trim(supplier->desc) : std::string();
  field.SetDescription(desc);
  if (supplier && mode == ui::kLookupSearch) field.SetCode(vb::Trim(supplier->code));
  // A supplier with a blank name counts as not found, and `key` is emptied.
  found = !desc.empty();
  key = found ? vb::Trim(supplier->key) : std::string();
}

}  // namespace purchasing
