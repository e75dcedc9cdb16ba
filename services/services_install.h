// What the services area installs in the session for the areas below it: the stock engine's
// rebuild of a service order's reservations when an outgoing document is cancelled, and the
// sales orders' reading, binding, conference and release of the service orders they bill.
// Its screens install theirs with install_service_order_screens (order_screens_install.h).
#pragma once

namespace services {

void install_service_order_services();

}  // namespace services
