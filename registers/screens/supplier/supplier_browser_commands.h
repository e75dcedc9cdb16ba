// The main window's commands that open the supplier browser, mass change and reports.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

void add_supplier_browser_commands(shell::CommandRegistry& registry);

}  // namespace registers
