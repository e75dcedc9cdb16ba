// The details a production order made for a sales-order item gets after the order's save: the
// first production order that depends on the item, and the writing of the answers of its
// detail dialog onto it.
#pragma once

#include <optional>
#include <string>

#include "production/orders/clsOP_Opcoes.h"

namespace db {
class Connection;
}

namespace production {

struct ItemProductionOrder {
  std::string pror_pkey;
  std::string bar_code, description, prod_pkey;  // of the sales-order item
};

// The first production order made for the item (its first dependency row); nullopt for none.
std::optional<ItemProductionOrder> item_production_order(db::Connection& conn,
                                                         const std::string& seli_pkey);

// Writes the options onto the order: drawing, inspection and RQT, and as its memo the notes
// followed by the product's production memo (the production memo alone for blank notes).
void write_detail_options(db::Connection& conn, const ItemProductionOrder& order,
                          const clsOP_Opcoes& options);

}  // namespace production
