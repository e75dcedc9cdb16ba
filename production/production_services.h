// What the production area installs in the session for the areas below it: the stock engine's
// re-reservation of production orders, and the sales order's production orders, their start
// and deletion, and its shortage dialog.
#pragma once

namespace production {

void install_production_services();

}  // namespace production
