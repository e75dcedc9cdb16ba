#include "stock/queries/retroactive_position_store.h"

#include "core/data/marn_generic_transaction.h"
#include "stock/posting/Cls_Stock.h"

namespace stock::queries {

long fill_retroactive_position(db::Connection& conn, const RetroactiveScope& scope) {
  const vb::DateTime next_day = vb::DateTime::from_day_number(scope.day.day_number() + 1);
  std::string conditions;
  if (scope.active_only) conditions += " AND P.prod_type = '2'";
  if (scope.products_only) conditions += " AND COALESCE(P.prod_service, 0) = 0";
  if (scope.positive_only) conditions += " AND COALESCE(k.balance, 0) > 0";
  Marn_Generic::TransactionScope tx(conn, "stock::queries::fill_retroactive_position()");
  // Runs of one workstation wait for each other instead of mixing their rows.
  conn.execute("SELECT pg_advisory_xact_lock(hashtext('stock_retroactive:' || $1::text))",
               {db::Value(scope.station)});
  conn.execute("DELETE FROM Report_Stock_Retroative_Position WHERE stre_comp_name = $1",
               {db::Value(scope.station)});
  // The last row up to the day's end: newest date, then the highest sequence of that moment.
  const long written = static_cast<long>(conn.execute(
      "INSERT INTO Report_Stock_Retroative_Position (stre_prod_fkey, stre_comp_name, stre_saldo,"
      " stre_custo, stre_custo_medio) SELECT P.prod_pkey, $1, COALESCE(k.balance, 0),"
      " COALESCE(k.kard_custo, 0), COALESCE(k.kard_custo_medio, 0) FROM Product P"
      " LEFT JOIN LATERAL (SELECT K.kard_actu_qtde + K.kard_lock_qtde AS balance, K.kard_custo,"
      " K.kard_custo_medio FROM Kardex K WHERE K.kard_prod_fkey = P.prod_pkey"
      " AND K.kard_almx_fkey = $2 AND K.kard_data < $3 ORDER BY K.kard_data DESC,"
      " K.kard_orde DESC LIMIT 1) k ON true WHERE COALESCE(P.prod_fal3_fkey, '') <> $4"
      " AND COALESCE(P.prod_sc_produto, 0) = 0" +
          conditions,
      {db::Value(scope.station), db::Value(scope.warehouse), db::Value(next_day),
       db::Value(kDirectSaleFamily)}));
  tx.commit();
  return written;
}

}  // namespace stock::queries
