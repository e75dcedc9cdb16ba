// What the cost and price core hangs on the main window: the control panel's item
// "FORMULAS_CR_PV" opens the price formula list.
#pragma once

namespace products {

// Sets the control panel's action of the formula list; called once at start-up.
void register_pricing_actions();

}  // namespace products
