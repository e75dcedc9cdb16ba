// The main window's commands that open the quick customer registration, service contracts,
// delivery addresses and the customer history window.
#pragma once

#include "shell/command_registry.h"

namespace registers {

void add_customer_quick_commands(shell::CommandRegistry& registry);

}  // namespace registers
