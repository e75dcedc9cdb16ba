// The main window's commands of the contract-price screen (the sales and the extinguisher
// services menus both show its one instance) and of the branch price-list imports.
#pragma once

#include "shell/commands/command_registry.h"

namespace sales {

void add_customer_price_commands(shell::CommandRegistry& registry);

}  // namespace sales
