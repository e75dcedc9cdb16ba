#include "stock/main_warehouse.h"

namespace stock {

bool seed_main_warehouse(db::Connection& conn) {
  return conn.execute(
             "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_venda, almx_recebimento)"
             " SELECT $1, 'ALMOXARIFADO PRINCIPAL', true, true"
             " WHERE NOT EXISTS (SELECT 1 FROM Almoxarifados)",
             {db::Value(kMainWarehouseKey)}) > 0;
}

}  // namespace stock
