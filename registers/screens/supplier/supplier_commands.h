// The main window's commands that open the supplier record, browser, mass change and reports.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

void add_supplier_commands(shell::CommandRegistry& registry);

}  // namespace registers
