#include "forms/search/lot_search_store.h"

#include "core/data/marn_generic_data.h"
#include "core/services/stock_services.h"

namespace forms::search {

db::Recordset lot_product(const std::string& prod_pkey) {
  return Marn_Generic::ExecuteSQL(
      "SELECT prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1", {db::Value(prod_pkey)});
}

db::Recordset lots_in_warehouse(const std::string& almx_pkey, const std::string& prod_pkey,
                                bool with_components) {
  return core::require_stock_service(core::stock_services().lots_in_warehouse,
                                     "A consulta dos lotes")(almx_pkey, prod_pkey, with_components);
}

}  // namespace forms::search
