// What the replenishment needs ask of the production area, which is built after them: the
// sales-order item and top order a production order finally serves, the statement of the open
// orders' pending quantities, and the production screens the needs' screens open (the batch of
// production orders to generate, a product's reservations). The production area installs them
// at the program's start.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace purchasing::replenishment {

struct ProductionLink {
  // The sales-order item and top production order the order serves in the end, written into
  // `item` and `top_order`; false when the order hangs from nothing.
  std::function<bool(const std::string& order, std::string& item, std::string& top_order)>
      final_dependent;
  // The statement of the open production orders' pending quantities of `product` (with its
  // condition written `pror_prod_fkey = '<product>'`), of the finished-goods warehouse
  // `warehouse` when one is given.
  std::function<std::string(const std::string& product, const std::string& warehouse)>
      in_production_statement;
};
ProductionLink& production_link();

// One product of the batch of production orders to generate, with the sales order, item and
// production order it is made for (empty when none).
struct BatchOrderLine {
  std::string product;
  double quantity = 0;
  std::string sales_order, item, production_order;
};

struct ProductionScreens {
  // Opens the batch generation of production orders with the lines ticked, modally.
  std::function<void(const std::vector<BatchOrderLine>& lines)> batch_orders;
  // Shows the reservations of the product, modally.
  std::function<void(const std::string& product)> reservations;
};
ProductionScreens& production_screens();

}  // namespace purchasing::replenishment
