// The main window's commands that open the delivery-time index and the supplier purchase analysis.
#pragma once

#include "shell/commands/command_registry.h"

namespace purchasing {

void add_rating_commands(shell::CommandRegistry& registry);

}  // namespace purchasing
