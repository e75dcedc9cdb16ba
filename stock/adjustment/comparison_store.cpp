#include "stock/adjustment/comparison_store.h"

#include <fmt/format.h>

#include "core/data/recordset_fields.h"
#include "stock/inventory/inventory_restriction.h"

namespace stock::comparison {

std::vector<Row> tabulate(db::Connection& conn, const std::vector<std::string>& inventories,
                          const std::vector<std::string>& warehouses, bool skip_reserved) {
  if (inventories.empty()) return {};
  std::vector<db::Value> params{inventory::text_array(inventories),
                                inventory::text_array(warehouses)};
  std::string columns;
  for (const std::string& key : inventories) {
    params.emplace_back(key);
    columns += fmt::format(
        ", COALESCE((SELECT c.ivt1_coun_qty FROM Inventory_Count_1 c WHERE c.ivt1_inve_fkey ="
        " ${} AND c.ivt1_prod_fkey = p.prod_pkey ORDER BY c.ivt1_pkey LIMIT 1), 0)",
        params.size());
  }
  for (const std::string& key : warehouses) {
    params.emplace_back(key);
    // Every balance row of the product there, not the first one found.
    columns += fmt::format(
        ", COALESCE((SELECT SUM(s.stoc_actu_qty) FROM Stock s WHERE s.stoc_prod_fkey ="
        " p.prod_pkey AND s.stoc_almx_fkey = ${}), 0)",
        params.size());
  }
  db::Recordset rs = conn.open(
      fmt::format(
          "SELECT btrim(COALESCE(p.prod_bar__code, '')), COALESCE(p.prod_desc, ''), p.prod_pkey,"
          " COALESCE((SELECT SUM(s.stoc_lock_qty) FROM Stock s WHERE s.stoc_prod_fkey ="
          " p.prod_pkey AND s.stoc_almx_fkey::text = ANY($2::text[])), 0){} FROM Product p WHERE"
          " p.prod_pkey IN (SELECT c.ivt1_prod_fkey FROM Inventory_Count_1 c WHERE"
          " c.ivt1_inve_fkey::text = ANY($1::text[]) UNION SELECT s.stoc_prod_fkey FROM Stock s"
          " WHERE s.stoc_almx_fkey::text = ANY($2::text[]) AND s.stoc_actu_qty <> 0){} ORDER BY"
          " p.prod_desc, p.prod_pkey",
          columns,
          skip_reserved ? " AND NOT EXISTS (SELECT 1 FROM Stock s WHERE s.stoc_prod_fkey ="
                          " p.prod_pkey AND s.stoc_almx_fkey::text = ANY($2::text[]) AND"
                          " s.stoc_lock_qty > 0)"
                        : ""),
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
