// The main window's commands that open the customer card.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

void add_customer_commands(shell::CommandRegistry& registry);

}  // namespace registers
