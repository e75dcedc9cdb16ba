// The main window's production commands: the production order console, the active reservations of a
// product picked in the product search. The main window checks the user's right on the menu row
// before it runs one.
#pragma once

#include "shell/commands/command_registry.h"

namespace production {

void add_production_commands(shell::CommandRegistry& registry);

}  // namespace production
