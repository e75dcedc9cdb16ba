#include "sales/sell_orders/sale_warehouse_choice.h"

#include "core/session/session_context.h"

namespace sales {

SaleWarehouseChooser& sale_warehouse_chooser() { return Session().State<SaleWarehouseChooser>(); }

}  // namespace sales
