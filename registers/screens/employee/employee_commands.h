// The main window's commands that open the employee card.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

void add_employee_commands(shell::CommandRegistry& registry);

}  // namespace registers
