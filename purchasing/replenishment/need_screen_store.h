// The statements of the replenishment needs screen: its warehouses, the need list of the last
// run (filtered) or of a saved list, the indirect reservations under a product, the requirement
// breakdown, the saved lists, and the reservations production orders are made for. Every value
// a user typed or chose enters as a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace purchasing::replenishment::screen {

// The display filters of the need list, as the screen's controls set them.
struct NeedFilter {
  std::vector<std::string> product_types;
  std::string code, description;  // parts of the code or description, taken literally
  bool need_positive = false, below_minimum = false, reserved = false, on_order = false,
       in_production = false, negative_free = false;
  bool composed = false, final = false, own_use = false, imported = false, raw = false,
       finished = false;
  bool undefined_origin = false, bought = false, made = false;
  int ignored = 0;  // 0 without the products marked to be ignored, 1 only them, 2 all
};

struct Warehouse {
  std::string key, description;
};
std::vector<Warehouse> warehouses(db::Connection& conn);

// The last run's need list with the grid's columns, by description; the statement alone, with
// its parameters, for who runs it elsewhere.
db::Recordset current_needs(db::Connection& conn, const NeedFilter& filter);
std::string current_needs_statement(const NeedFilter& filter, std::vector<db::Value>& params);
// A saved list with the same columns, by its stored description.
db::Recordset saved_list(db::Connection& conn, const std::string& list);
// The indirect reservations the product's need puts on its components.
db::Recordset indirect_children(db::Connection& conn, const std::string& product);
// The requirement breakdown of one product, or of every listed product passing the filter when
// `product` is empty.
db::Recordset breakdown(db::Connection& conn, const std::string& product, const NeedFilter& filter);

struct SavedList {
  std::string id;
  vb::DateTime saved;
  std::string user_name;
};
std::vector<SavedList> saved_lists(db::Connection& conn);
// Saves the filtered need list as a new list; the number of rows stored (none: no list).
long long save_list(db::Connection& conn, const NeedFilter& filter, const std::string& user);
void delete_list(db::Connection& conn, const std::string& list);

// The reservations of the products in the warehouse: quantity, sales order, sales order item,
// production order and product.
db::Recordset reservations(db::Connection& conn, const std::string& warehouse,
                           const std::vector<std::string>& products);

std::string product_code(db::Connection& conn, const std::string& product);
struct ProductType {
  std::string code, description;
};
std::optional<ProductType> product_type(db::Connection& conn, const std::string& key);

}  // namespace purchasing::replenishment::screen
