// The main window's commands of the production registers: the operations and activities tree,
// the equipment register, the operators register and the critical route editor, each a child
// window of the main window; and the routing sheet of a programming.
#pragma once

#include "shell/commands/command_registry.h"

namespace production {

void add_routing_commands(shell::CommandRegistry& registry);
// Installs the routing sheet of a programming behind the production order form's and the
// console's command, and the orders' component need behind the console's.
void install_routing_sheet_dialogs();

}  // namespace production
