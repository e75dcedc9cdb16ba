// The update of product costs and sale prices from a saved purchase order: every product of
// the order gets its replacement cost from the item's net price, IPI and ICMS-ST per unit;
// the ticked ones also get their sale price of list 1 from the item's gross price and the
// supplier's markup of the option chosen. Exact decimals throughout: the ICMS-ST per unit is
// rounded to cents with halves to even, the prices are cut, never rounded.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace purchasing::buy_orders::price_update {

// The order's items with the supplier's markup `markup` (1, 2 or 3), in item sequence:
// columns as the dialog's grid shows them.
db::Recordset open_items(db::Connection& conn, const std::string& order_key, int markup);

// The new replacement cost: net × (1 + IPI / 100), plus the item's ICMS-ST (cut to cents) per
// unit rounded half to even to cents; an item of quantity 0 adds no ICMS-ST. Cut to three
// decimals, as stored.
vb::Currency new_cost(vb::Currency net, vb::Currency ipi_rate, vb::Currency st_value,
                      vb::Currency quantity);
// The new sale price: gross × (1 + markup / 100), cut to two decimals.
vb::Currency new_price(vb::Currency gross, vb::Currency markup);

struct PriceRow {
  std::string item_key, product_key;
  vb::Currency net, ipi_rate, quantity, gross, markup;
  bool sale_price = false;  // the sale price too
};
// Writes the costs and ticked prices with their log rows, all rows in one transaction.
void apply(db::Connection& conn, const std::vector<PriceRow>& rows);

}  // namespace purchasing::buy_orders::price_update
