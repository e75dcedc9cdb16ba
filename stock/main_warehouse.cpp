/*
 * Seeds the two starting warehouses with one INSERT whose NOT EXISTS test looks at the whole
 * table, so a single existing warehouse of whatever kind stops both rows, leaves the purchase
 * default untouched and makes the result false.
 */
#include "stock/main_warehouse.h"

#include "core/settings/marn_generic_settings.h"

namespace stock {

bool seed_main_warehouse(db::Connection& conn) {
  const bool written =
      conn.execute(
          "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_venda, almx_recebimento,"
          " almx_wip) SELECT * FROM (VALUES ($1, 'ALMOXARIFADO PRINCIPAL', true, true, false),"
          " ($2, 'PRODUÇÃO EM PROCESSO', false, false, true)) AS w"
          " WHERE NOT EXISTS (SELECT 1 FROM Almoxarifados)",
          {db::Value(kMainWarehouseKey), db::Value(kWorkInProcessWarehouseKey)}) > 0;
  // Purchase orders receive into the main warehouse unless the buyer picks another.
  if (written) Marn_Generic::FillEmptySetting(conn, "BUYO_ALMX_DEFAULT", kMainWarehouseKey);
  return written;
}

}  // namespace stock
