// The received quantity of purchase-order items (`buoi_deli_qty` of `Buy_Order_Iten`), as the
// inbound documents that receive them move it: a receipt adds its quantity and clears the
// item's export date, a receipt taken back subtracts the same quantity. The pending quantity
// of an order item is ordered − received − cancelled. A key of no order item changes nothing.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace purchasing::buy_orders {

// Adds `qty` to the item's received quantity (a missing one counting as 0) and sets its
// export date to NULL, so the item is exported again.
void add_received(db::Connection& conn, const std::string& item_key, vb::Currency qty);

// Takes `qty` back from the item's received quantity; the export date stays.
void take_back_received(db::Connection& conn, const std::string& item_key, vb::Currency qty);

}  // namespace purchasing::buy_orders
