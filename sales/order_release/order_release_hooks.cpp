#include "sales/order_release/order_release_hooks.h"

#include "core/session/session_context.h"

namespace sales::order_release {

OrderReleaseHooks& order_release_hooks() { return Session().State<OrderReleaseHooks>(); }

}  // namespace sales::order_release
