/*
 * Keeps the routing rules in session state, handed out by reference.
 */
#include "production/routings/routing_custom_rules.h"

#include "core/session/session_context.h"

namespace production {

RoutingCustomRules& routing_custom_rules() { return Session().State<RoutingCustomRules>(); }

}  // namespace production
