#include "sales/sell_orders/order_print_services.h"

#include "core/session/session_context.h"

namespace sales {

OrderPrintServices& order_print_services() { return Session().State<OrderPrintServices>(); }

}  // namespace sales
