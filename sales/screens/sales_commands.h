// The main window's start for the sales area: it installs the give-back of what an outgoing
// document billed of its order items, which the stock engine's cancellation calls, and
// registers the menu commands of budgets and sales orders.
#pragma once

#include "shell/commands/command_registry.h"

namespace sales {

void add_sales_commands(shell::CommandRegistry& registry);

}  // namespace sales
