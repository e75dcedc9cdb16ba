// What the margin analysis of a sales order reads: the order by its number, its items with
// their product's replacement cost, a product with its technical sheet and the sheet's
// components. Reads only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace analytics::invoicing_reports {

struct MarginOrder {
  std::string key;
  vb::DateTime date;
  db::Value total;
  std::string customer_alias;
};
// The order of that number (the first by key when branches repeat one); none when no order has it.
std::optional<MarginOrder> find_margin_order(db::Connection& conn, const std::string& number);

struct MarginItem {
  std::string product;
  db::Value quantity, replacement_cost, unit_price;
  std::string warehouse;
};
std::vector<MarginItem> margin_order_items(db::Connection& conn, const std::string& order_key);

struct MarginProduct {
  std::string key, code, description, sheet, unit;
  bool phantom = false;  // its sheet's components stand in for it
};
std::optional<MarginProduct> margin_product(db::Connection& conn, const std::string& key);

struct SheetComponent {
  std::string product;
  double quantity = 0;  // per unit of the sheet's product
  db::Value stored_cost, replacement_cost, stored_price, list_price;
};
std::vector<SheetComponent> sheet_components(db::Connection& conn, const std::string& sheet);

}  // namespace analytics::invoicing_reports
