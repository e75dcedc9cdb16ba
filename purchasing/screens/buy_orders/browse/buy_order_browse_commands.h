// How the program reaches the purchase order console: the main window's command, and the
// openers the product browser uses (the orders holding a product, or its pending items).
#pragma once

#include <string>

#include "shell/commands/command_registry.h"

namespace purchasing {

void add_buy_order_browse_commands(shell::CommandRegistry& registry);

// A fresh console listing the orders that hold the product, with no date condition; with
// `pending_items` on the analytic tab, with only the items pending in full or in part and the
// pending quantity shown.
void open_orders_of_product(const std::string& prod_pkey, bool pending_items);

}  // namespace purchasing
