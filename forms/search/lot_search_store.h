// What the lot picker reads: the product it lists lots for and the lots of that product (and,
// when asked, of its components) with a balance in a warehouse.
#pragma once

#include <string>

#include "platform/db/recordset.h"

namespace forms::search {

// prod_bar__code and prod_desc of the product.
db::Recordset lot_product(const std::string& prod_pkey);

// Lote, Saldo, Validade, Entrada, Comprimento and Largura of every lot of the product with a
// balance in the warehouse; with components also those of the product's components; by validity
// then balance.
db::Recordset lots_in_warehouse(const std::string& almx_pkey, const std::string& prod_pkey,
                                bool with_components);

}  // namespace forms::search
