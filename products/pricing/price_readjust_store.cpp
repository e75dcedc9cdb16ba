#include "products/pricing/price_readjust_store.h"

#include "core/session_context.h"
#include "platform/db/connection.h"

namespace products {

db::Recordset kardex_movement_types() {
  return Session().Connection().open(
      "SELECT moty_pkey, moty_code, moty_desc, moty_tipo FROM Moviment_Type"
      " WHERE moty_gera_nota = 0 AND moty_movi_esto = 1 AND moty_stat = 0 ORDER BY moty_pkey");
}

void write_readjusted_product(const ReadjustedProduct& product) {
  const std::string base_column = product.imported ? "prod_cust_exte" : "prod_list_pric";
  const std::string percent_column = product.imported ? "prod_nacionalizacao" : "prod_list_disc";
  Session().Connection().execute(
      "UPDATE Product SET " + base_column + " = $2, " + percent_column +
          " = $3, prod_gain_perc = $4, prod_gain_per2 = $5, prod_gain_per3 = $6,"
          " prod_gain_per4 = $7 WHERE prod_pkey = $1",
      {db::Value(product.key), db::Value(product.base), db::Value(product.percent),
       db::Value(product.markup1), db::Value(product.markup2), db::Value(product.markup3),
       db::Value(product.markup4)});
}

}  // namespace products
