#include "sales/order_entry/order_entry_services.h"

#include "core/session/session_context.h"

namespace sales {

OrderEntryServices& order_entry_services() { return Session().State<OrderEntryServices>(); }

}  // namespace sales
