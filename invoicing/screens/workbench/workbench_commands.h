// The main window's command of the invoicing workbench.
#pragma once

#include "shell/commands/command_registry.h"

namespace invoicing {

void add_workbench_commands(shell::CommandRegistry& registry);

}  // namespace invoicing
