// The confirmation of an order's delivery dates: its items with their dates and the days left
// to them on the server's calendar, and the writing of every item's confirmed date (as its
// delivery, original and factory date) with the forecast of the production orders that serve
// it, in one transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace sales::order_changes {

struct DatedItem {
  std::string code, description, unit, seli_pkey;
  double qty = 0;
  std::optional<vb::DateTime> delivery;
  long days = 0;  // server's today to the delivery date, in calendar days
};
// The items of a query's rows: code, description, unit, quantity, delivery date, days to it
// and item key, in this order.
std::vector<DatedItem> dated_items_of(db::Recordset rs);
// The items of the order of that number (every order of it) or, with an empty number, of the
// order of that key.
std::vector<DatedItem> dated_items(const std::string& number, const std::string& vivi_pkey);

struct DatedOrder {
  std::string number, customer_alias;
};
std::optional<DatedOrder> dated_order(const std::string& number, const std::string& vivi_pkey);

void confirm_delivery_dates(const std::vector<DatedItem>& items);

}  // namespace sales::order_changes
