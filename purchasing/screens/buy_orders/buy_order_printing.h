// The choice of the printed purchase order's template: an installation's own layout
// ("Buy_Order_" + database + ".rpt", or the import one) when the report folder holds it; the
// third-party layout for one installation's orders made for a commissioned sales order; else
// the standard domestic or import layout.
#pragma once

#include <functional>
#include <string>

#include "purchasing/buy_orders/buy_order_store.h"

namespace purchasing::buy_orders {

inline constexpr const char* kPreviewTitle = "Pedido de Compra - PREVIEW";

// `exists` tells whether the report folder holds a file of that name.
std::string choose_template(const PrintFacts& order, const std::string& database_upper,
                            const std::function<bool(const std::string&)>& exists);

}  // namespace purchasing::buy_orders
