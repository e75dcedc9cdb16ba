// The change of an open order's balances: its header and items as the change screen shows
// them, and the writing back of the edited items (quantities, price, recomputed taxes, the
// quantity released for invoicing kept within what stays open), the order's IPI and total,
// and its installments with their compensation-day split, in one transaction. Reservations
// are reset to each item's open balance through the stock engine; the items it could not
// reserve come back to the caller.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace sales::order_changes {

struct OrderHeader {
  std::string number, customer_alias, cust_pkey, moty_pkey, state, country;
  bool final_consumer = false;
  vb::Currency expenses, discount, freight;
};
std::optional<OrderHeader> order_header(const std::string& vivi_pkey);

struct OrderItem {
  std::string seli_pkey, almx_pkey, prod_pkey, code, description, unit, warehouse;
  vb::Currency qty, price, invoiced, cancelled;
};
// Items with a warehouse, by their position.
std::vector<OrderItem> order_items(const std::string& vivi_pkey);

// The order's edited balances.
struct Change {
  std::string vivi_pkey;
  OrderHeader header;
  std::vector<OrderItem> items;
};
struct Applied {
  vb::Currency total, ipi;
  std::vector<std::string> unreserved;  // codes of the items whose open balance found no stock
};
Applied apply_change(const Change& change);

}  // namespace sales::order_changes
