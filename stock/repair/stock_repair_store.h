// The reads and writes of the bulk stock repairs: the reservations and lots to audit, the
// warehouses held for a customer or a supplier, and the products whose average cost is
// recalculated. All run on the session's connection, in the caller's transaction if any.
#pragma once

#include <string>
#include <vector>

namespace stock {

// Every reservation key, in key order.
std::vector<std::string> reservation_keys();

struct LotKey {
  std::string product, number;
};
// Every lot (active or not), by product and number.
std::vector<LotKey> lot_keys();

// Whether a warehouse is open for the customer (or, when !customer, the supplier) `key`.
bool holder_warehouse_exists(bool customer, const std::string& key);
// A new warehouse key from the database.
std::string new_warehouse_key();
// The customer's (or supplier's) alias; "" when the record is missing.
std::string holder_alias(bool customer, const std::string& key);

struct HolderWarehouse {
  std::string key, branch, document, desc, holder;
  bool customer = false;
  long session = 0;  // 0 stores no session
};
// Inserts the holder's warehouse; false when another one won the key or holder meanwhile.
bool insert_holder_warehouse(const HolderWarehouse& w);
// A zero balance row in the warehouse for every active stocked product outside the direct
// sale family, in the session's company and branch.
void seed_warehouse_balances(const std::string& warehouse);

struct WarehouseRow {
  std::string key, desc;
};
// Every warehouse, by description then key.
std::vector<WarehouseRow> warehouses_by_desc();
// The stocked products outside the direct sale family, in key order.
std::vector<std::string> costed_product_keys();

}  // namespace stock
