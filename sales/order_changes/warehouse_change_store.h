// The move of an order's untouched items (nothing invoiced, nothing cancelled) to another
// reservation warehouse: the items offered, the branch's default warehouse, and the move of
// the chosen items with their reservations in one transaction. Warehouse keys compare without
// braces and case; the items whose pending quantity found no stock in the destination come
// back to the caller.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace sales::order_changes {

struct WarehouseItem {
  std::string code, description, unit, warehouse, seli_pkey, almx_pkey, prod_pkey;
  vb::Currency qty, pending;
};
std::vector<WarehouseItem> untouched_items(const std::string& vivi_pkey);

// The default warehouse of the branch, empty when none.
std::string branch_warehouse(const std::string& site);

struct Moved {
  int items = 0;                        // items whose warehouse changed
  std::vector<std::string> unreserved;  // codes of the items whose pending quantity found no stock
};
Moved move_to_warehouse(const std::string& vivi_pkey, const std::vector<WarehouseItem>& chosen,
                        const std::string& destination);

}  // namespace sales::order_changes
