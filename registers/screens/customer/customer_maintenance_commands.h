// The main window's commands that open the customer browser, the quick registration and the
// customer mass change.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

void add_customer_maintenance_commands(shell::CommandRegistry& registry);

}  // namespace registers
