// The main window's commands of the quick customer registration, service contracts, delivery
// addresses and the customer history window, and the customer card's companion windows they
// provide: the service contract and the further delivery addresses.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

// Installs the companion windows for this session (also done by add_customer_quick_commands).
void install_customer_quick_companions();

void add_customer_quick_commands(shell::CommandRegistry& registry);

}  // namespace registers
