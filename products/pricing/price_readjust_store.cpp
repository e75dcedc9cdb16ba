#include "products/pricing/price_readjust_store.h"

#include <vector>

#include "core/session_context.h"
#include "platform/db/connection.h"
#include "registers/movement_type/moviment_type_lookups.h"

namespace products {

db::Recordset kardex_movement_types() {
  return registers::stock_only_moviment_types(Session().Connection());
}

void write_readjusted_product(const ReadjustedProduct& product) {
  static constexpr const char* kMarkupColumns[4] = {"prod_gain_perc", "prod_gain_per2",
                                                    "prod_gain_per3", "prod_gain_per4"};
  std::string sets;
  std::vector<db::Value> params{db::Value(product.key)};
  const auto set = [&](const char* column, const std::optional<vb::Currency>& value) {
    if (!value) return;
    params.emplace_back(*value);
    sets +=
        (sets.empty() ? "" : ", ") + std::string(column) + " = $" + std::to_string(params.size());
  };
  set(product.imported ? "prod_cust_exte" : "prod_list_pric", product.base);
  set(product.imported ? "prod_nacionalizacao" : "prod_list_disc", product.percent);
  for (int n = 0; n < 4; ++n) set(kMarkupColumns[n], product.markups[n]);
  if (sets.empty()) return;
  Session().Connection().execute("UPDATE Product SET " + sets + " WHERE prod_pkey = $1", params);
}

}  // namespace products
