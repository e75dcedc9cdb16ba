// What the services area installs in the session for the areas below it: the stock engine's
// rebuild of a service order's reservations when an outgoing document is cancelled.
#pragma once

namespace services {

void install_service_order_services();

}  // namespace services
