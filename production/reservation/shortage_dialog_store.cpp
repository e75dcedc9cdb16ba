/*
 * Looks up, by key, the warehouse and product facts that the shortage dialog needs, with one query
 * per call.
 */
#include "production/reservation/shortage_dialog_store.h"

#include "production/orders/op_sql.h"

namespace production {

WarehouseProductionRule warehouse_production_rule(const std::string& warehouse) {
  db::Recordset rs = sql::conn().open(
      "SELECT COALESCE(almx_allow_op, 0), almx_desc FROM Almoxarifados WHERE almx_pkey = $1",
      {db::Value(warehouse)});
  WarehouseProductionRule rule;
  // An unknown warehouse returns the defaults: not found and no production orders allowed. A NULL
  // permission also counts as not allowed, but with found set.
  if (rs.EOF_()) return rule;
  rule.found = true;
  rule.allows_production_orders = sql::number(rs, 0) != 0;
  rule.description = core::trimmed(rs, 1);
  return rule;
}

std::string product_sheet_key(const std::string& product) {
  return sql::scalar_text("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = $1",
                          {db::Value(product)});
}

}  // namespace production
