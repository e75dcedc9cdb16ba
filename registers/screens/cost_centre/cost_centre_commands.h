// The main window's commands that open the cost-centre registers, tree and mass change.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

void add_cost_centre_commands(shell::CommandRegistry& registry);

}  // namespace registers
