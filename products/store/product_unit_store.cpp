#include "products/store/product_unit_store.h"

#include <vector>

#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace products {

std::string unit_conversion_key(db::Connection& conn, const std::string& origin_unit,
                                double origin_qty, const std::string& dest_unit, double dest_qty) {
  const std::vector<db::Value> pair{db::Value(origin_unit), db::Value(origin_qty),
                                    db::Value(dest_unit), db::Value(dest_qty)};
  // The pair's unique key: a concurrent creation of the same conversion finds the other's row.
  db::Recordset rs = conn.open(
      "WITH made AS (INSERT INTO Product_Unit_Conversion (pumc_pkey, pumc_orig_unme_fkey,"
      " pumc_orig_qtde, pumc_dest_unme_fkey, pumc_dest_qtde, pumc_regi_date)"
      " VALUES (NEWID(), $1::citext, $2::numeric, $3::citext, $4::numeric, GETDATE())"
      " ON CONFLICT DO NOTHING RETURNING pumc_pkey)"
      " SELECT pumc_pkey FROM made UNION ALL"
      " SELECT pumc_pkey FROM Product_Unit_Conversion WHERE pumc_orig_unme_fkey = $1::citext"
      " AND pumc_orig_qtde = $2::numeric AND pumc_dest_unme_fkey = $3::citext"
      " AND pumc_dest_qtde = $4::numeric LIMIT 1",
      pair);
  if (rs.EOF_()) {
    // Another workstation's row, committed after this statement's snapshot.
    rs = conn.open(
        "SELECT pumc_pkey FROM Product_Unit_Conversion WHERE pumc_orig_unme_fkey = $1::citext"
        " AND pumc_orig_qtde = $2::numeric AND pumc_dest_unme_fkey = $3::citext"
        " AND pumc_dest_qtde = $4::numeric ORDER BY pumc_pkey LIMIT 1",
        pair);
  }
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

bool unit_conversion_quantities(db::Connection& conn, const std::string& key,
                                UnitConversionQuantities& out) {
  db::Recordset rs = conn.open(
      "SELECT pumc_dest_qtde, pumc_orig_qtde FROM Product_Unit_Conversion"
      " WHERE pumc_pkey = $1::citext",
      {db::Value(key)});
  if (rs.EOF_()) return false;
  out.dest_qty = rs.Fields(0).Value();
  out.origin_qty = rs.Fields(1).Value();
  return true;
}

}  // namespace products
