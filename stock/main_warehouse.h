// The warehouses a new database starts with: the main one, so that the first stock entry, the
// first budget line and the first order reservation have a warehouse to name, and the one of
// the goods in production, which a production order keeps its work in process in.
#pragma once

#include "platform/db/connection.h"

namespace stock {

// The key of the main warehouse: the default of "VIVI_ALMX_PADRAO", the warehouse of order
// lines saved without one.
inline constexpr const char* kMainWarehouseKey = "11111111-1111-1111-1111-111111111111";
inline constexpr const char* kWorkInProcessWarehouseKey = "22222222-2222-2222-2222-222222222222";

// On a database without any warehouse, writes "ALMOXARIFADO PRINCIPAL", for sales and for
// receiving goods, and "PRODUÇÃO EM PROCESSO", the work-in-process warehouse (neither sold
// from nor received into), both open to every user (no user rows) and serving every branch (no
// branch rows), the main one the purchase orders' default ("BUYO_ALMX_DEFAULT", when empty).
// Returns true when they were written.
bool seed_main_warehouse(db::Connection& conn);

}  // namespace stock
