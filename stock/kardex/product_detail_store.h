// The statements of the product stock detail: the technical sheet exploded into a tree, the
// stock figures of every component read for the whole tree at once, and the lists of one
// component's pending purchase items and open production orders. Every key is a parameter.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace stock {

// One occurrence of a component in the exploded sheet, in depth-first order.
struct DetailNode {
  int depth = 0;  // 0 on the first level
  std::string key, code, description, unit;
  double quantity = 0;  // per one unit of the parent's product, as its sheet stores it
  bool has_sheet = false;
  // The component's sheet leads back to a product above it: its rows are not repeated below.
  bool cycle = false;
};
// The sheet of `product_key` exploded to every depth; a component whose product is missing is
// left out with everything below it; a component that is its own ancestor is listed once,
// flagged, and not exploded again. First-level quantities are cut to 2 decimals.
std::vector<DetailNode> product_detail_tree(db::Connection& conn, const std::string& product_key);

// The stock figures of a product as the tree shows them (standard warehouse balances).
struct DetailFigures {
  double physical = 0, reserved = 0, free = 0, in_production = 0, on_order = 0, quarantine = 0;
  vb::DateTime expected;  // earliest delivery of the pending purchase items; 1900-01-01 none
};
// The figures of every key in a handful of grouped statements (in production excepted, which
// the caller reads per product).
std::map<std::string, DetailFigures> product_detail_figures(db::Connection& conn,
                                                            const std::vector<std::string>& keys,
                                                            const std::string& warehouse);

// The balances of a product in one warehouse: reserved and free (physical is their sum).
std::pair<double, double> product_warehouse_balance(db::Connection& conn, const std::string& key,
                                                    const std::string& warehouse);

// The pending purchase-order items of the product, by delivery date: "Pedido", "Fornecedor",
// "Encomendado", "Pendente", "Entrega".
db::Recordset pending_purchase_items(db::Connection& conn, const std::string& key);
// The product's production orders not fully produced, by number: "OP", "Pedido Venda",
// "Cliente", "Previsão", "Solicitado", "Produzido", "Pendente".
db::Recordset open_production_orders(db::Connection& conn, const std::string& key);

}  // namespace stock
