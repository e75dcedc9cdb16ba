#include "sales/sell_orders/sell_order_services.h"

#include "core/session/session_context.h"

namespace sales {

SellOrderServices& sell_order_services() { return Session().State<SellOrderServices>(); }

}  // namespace sales
