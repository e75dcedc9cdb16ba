#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"

#include "core/session/session_context.h"

namespace sales::flow {

OrderActionServices& order_action_services() { return Session().State<OrderActionServices>(); }

}  // namespace sales::flow
