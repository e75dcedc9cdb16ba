// What the services area's screens install at the program's start for the screens below them:
// the console's document, withdrawal and photo windows, its invoicing dialogs, the customer
// card's vehicles and the counter's service-order position.
#pragma once

namespace services {

void install_service_order_screens();

}  // namespace services
