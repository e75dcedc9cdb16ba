/*
 * Gives a lookup field its supplier behaviour: the handler installed here finds a supplier through
 * the search window or by the typed code, then sets the key, the found flag, the code and the name
 * from that one result.
 */
#include "production/screens/industrialization/supplier_lookup.h"

#include <optional>

#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/vb/strings.h"
#include "production/industrialization/industrialization_store.h"

namespace production::industrialization {

void attach_supplier_lookup(ui::CodeDescription& field) {
  field.SetCodeWidth(6);
  field.SetZeroFill(true);
  field.Search = [&field](std::string& key, bool& found, int mode) {
    db::Connection& conn = Session().Connection();
    std::optional<Party> supplier;
    if (mode == ui::kLookupSearch) {
      Cls_Search_Distributor search;
      // A cancelled search leaves before anything is written, so the field keeps the supplier it
      // had.
      if (!search.ShowSearch() || search.DistributorKey().empty()) return;
      supplier = supplier_by_key(conn, vb::Trim(search.DistributorKey()));
    } else {
      supplier = supplier_by_code(conn, field.Code());
    }
    found = supplier.has_value();
    key = found ? supplier->key : std::string();
    // A code that was not found stays as typed, while the key and the name are emptied.
    if (found) field.SetCode(supplier->code);
    field.SetDescription(found ? supplier->name : std::string());
  };
}

}  // namespace production::industrialization
