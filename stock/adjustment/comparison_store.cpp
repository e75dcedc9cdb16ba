#include "stock/adjustment/comparison_store.h"

#include <fmt/format.h>

#include "core/data/recordset_fields.h"

namespace stock::comparison {

std::vector<Row> tabulate(db::Connection& conn, const std::vector<std::string>& inventories,
                          const std::vector<std::string>& warehouses, bool skip_reserved) {
  if (inventories.empty()) return {};
  // One pass over the counts and one over the balance rows, pivoted by FILTER: a column per
  // chosen inventory (its line of the product: one at most, by the unique index) and per chosen
  // warehouse (every balance row of the product there).
  std::vector<db::Value> params;
  std::string inventory_list, warehouse_list, counts, count_columns, balances, balance_columns;
  for (std::size_t i = 0; i < inventories.size(); ++i) {
    params.emplace_back(inventories[i]);
    const std::string n = "$" + std::to_string(params.size());
    inventory_list += (i ? ", " : "") + n;
    counts += fmt::format(", MAX(ivt1_coun_qty) FILTER (WHERE ivt1_inve_fkey = {}) AS c{}", n, i);
    count_columns += fmt::format(", COALESCE(cc.c{}, 0)", i);
  }
  for (std::size_t i = 0; i < warehouses.size(); ++i) {
    params.emplace_back(warehouses[i]);
    const std::string n = "$" + std::to_string(params.size());
    warehouse_list += (i ? ", " : "") + n;
    balances += fmt::format(", SUM(stoc_actu_qty) FILTER (WHERE stoc_almx_fkey = {}) AS a{}", n, i);
    balance_columns += fmt::format(", COALESCE(s.a{}, 0)", i);
  }
  // Without a warehouse no balance row is read.
  const std::string stock_rows = warehouses.empty()
                                     ? std::string(
                                           "SELECT NULL::citext AS prod, 0 AS reserved, false AS"
                                           " locked, false AS held WHERE false")
                                     : fmt::format(
                                           "SELECT stoc_prod_fkey AS prod, SUM(stoc_lock_qty) AS"
                                           " reserved, bool_or(stoc_lock_qty > 0) AS locked,"
                                           " bool_or(stoc_actu_qty <> 0) AS held{} FROM Stock WHERE"
                                           " stoc_almx_fkey IN ({}) GROUP BY stoc_prod_fkey",
                                           balances, warehouse_list);
  db::Recordset rs = conn.open(
      fmt::format(
          "WITH cc AS (SELECT ivt1_prod_fkey AS prod{0} FROM Inventory_Count_1 WHERE"
          " ivt1_inve_fkey IN ({1}) GROUP BY ivt1_prod_fkey), s AS ({2})"
          " SELECT btrim(COALESCE(p.prod_bar__code, '')), COALESCE(p.prod_desc, ''), p.prod_pkey,"
          " COALESCE(s.reserved, 0){3}{4} FROM Product p LEFT JOIN cc ON cc.prod = p.prod_pkey"
          " LEFT JOIN s ON s.prod = p.prod_pkey WHERE (cc.prod IS NOT NULL OR COALESCE(s.held,"
          " false)){5} ORDER BY p.prod_desc, p.prod_pkey",
          counts, inventory_list, stock_rows, count_columns, balance_columns,
          skip_reserved ? " AND NOT COALESCE(s.locked, false)" : ""),
      params);
  std::vector<Row> rows;
  const int first = 4;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Row r{core::trimmed(rs, 0),
          core::trimmed(rs, 1),
          core::trimmed(rs, 2),
          rs.Fields(3).Value().to_double(),
          {},
          {}};
    for (std::size_t i = 0; i < inventories.size(); ++i)
      r.counts.push_back(rs.Fields(first + static_cast<int>(i)).Value().to_double());
    for (std::size_t i = 0; i < warehouses.size(); ++i)
      r.available.push_back(
          rs.Fields(first + static_cast<int>(inventories.size() + i)).Value().to_double());
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace stock::comparison
