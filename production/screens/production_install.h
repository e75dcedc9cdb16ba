// What the production area installs at the program's start: its engine's services
// (install_production_engine_services), the stock engine's re-reservation of production orders,
// the sales order item's forecast date for its production orders, and the screens the areas
// below it open: the attribute test, the reservations' document viewers, the production order's
// dialogs, the replenishment needs' batch of production orders and a product's reservations.
#pragma once

namespace production {

void install_production_services();

}  // namespace production
