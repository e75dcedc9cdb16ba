// The purchase orders an NF-e's items are tied to: the supplier's orders with open items (not
// import orders), an order's open items with their pending quantities, and an order's number
// and movement type. Only read; the ties live in the import form's grid until the import.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace db {
class Connection;
}

namespace purchasing::xml_import::order_links {

struct OpenOrder {
  std::string key, number;
  db::Value issued;
};
// Oldest first.
std::vector<OpenOrder> open_orders(db::Connection& conn, const std::string& supplier);

struct OpenItem {
  std::string key, sequence, product, code, description, unit;
  double pending = 0;
};
// By item number.
std::vector<OpenItem> open_items(db::Connection& conn, const std::string& order);

struct OrderHeader {
  std::string number, moty_key, moty_desc;
};
std::optional<OrderHeader> order(db::Connection& conn, const std::string& order_key);

}  // namespace purchasing::xml_import::order_links
