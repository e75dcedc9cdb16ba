// The Quenda firm's warehouse choice for an order item: whether the product can be served from
// stock and which sales warehouse is proposed. It only reads; the order's save reserves.
#pragma once

#include <string>

#include "sales/sell_orders/sale_warehouse_choice.h"

namespace custom::mod_Personalizacoes {

inline constexpr const char* kDisposableWarehouse = "33333333-3333-3333-3333-333333333333";

// In order: a negative quantity passes with no warehouse; a disposable product (family of the
// setting "PROD_DESCARTAVEL_FAL3", which must be set) takes the disposable warehouse alone; the
// movement types 010093 and 010094 pass; otherwise the branch's available stock outside the
// assistance warehouses must reach the quantity, and the first selling warehouse holding stock
// (by key) is proposed with the number of them.
sales::SaleWarehouseChoice Escolher_Almoxarifado_Venda(const std::string& movement_key,
                                                       const std::string& product_key,
                                                       double quantity);

}  // namespace custom::mod_Personalizacoes

namespace custom {

// Installs the choice in sales::sale_warehouse_chooser().
void install_sale_warehouse_choice();

}  // namespace custom
