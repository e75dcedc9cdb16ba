// The main warehouse a new database starts with, so that the first stock entry, the first
// budget line and the first order reservation have a warehouse to name.
#pragma once

#include "platform/db/connection.h"

namespace stock {

// The key of the main warehouse: the default of "VIVI_ALMX_PADRAO", the warehouse of order
// lines saved without one.
inline constexpr const char* kMainWarehouseKey = "11111111-1111-1111-1111-111111111111";

// On a database without any warehouse, writes "ALMOXARIFADO PRINCIPAL", for sales and for
// receiving goods, open to every user (no user rows) and serving every branch (no branch rows).
// Returns true when it was written.
bool seed_main_warehouse(db::Connection& conn);

}  // namespace stock
