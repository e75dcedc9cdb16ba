// The main window's commands of the production registers: the operations and activities tree,
// the equipment register, the operators register and the critical route editor, each a child
// window of the main window.
#pragma once

#include "shell/commands/command_registry.h"

namespace production {

void add_routing_commands(shell::CommandRegistry& registry);

}  // namespace production
