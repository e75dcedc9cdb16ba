// The batch opening of production orders: one order per row of products, all with the same
// movement types, warehouses and order type, created in one transaction so that a failing row
// leaves none of the batch behind. The rows come from the replenishment screen with the
// sales-order item or production order they serve, or alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace production::order_batch {

struct BatchRow {
  std::string product, sales_order, item, production_order;
  double quantity = 0;
};
struct BatchCommon {
  std::string entry_type, exit_type, mp, pa, wip, order_type;
};
// What a row shows: the product's description, and the linked document's number and kind
// ("Pedido de Venda" or "Ordem Produção"); none when the product does not exist.
struct RowCaption {
  std::string desc, document, kind;
};
std::optional<RowCaption> row_caption(db::Connection& conn, const BatchRow& row);

// Creates every row's order; the numbers of the orders created, in the rows' order. Raises
// (with nothing kept) when an order cannot be created, naming its product.
std::vector<std::string> create_orders(db::Connection& conn, const std::vector<BatchRow>& rows,
                                       const BatchCommon& common);

}  // namespace production::order_batch
