// The price formation of the item being entered in a sales order or budget: the dialog of the
// installation (chosen by the database's name, and on "BRUNHOLT" by the product being a
// service) is filled, shown and read back. Installations without a formation dialog of their
// own open nothing.
#pragma once

#include <optional>
#include <string>

namespace sales::price_formation {

struct ItemFormation {
  std::string product_code;  // the code shown in the order's product field
  std::string customer_key, movement_key, branch;
};
// The unit price the user accepted; nothing when he cancelled or no dialog applies.
std::optional<double> form_item_price(const ItemFormation& item);

}  // namespace sales::price_formation
