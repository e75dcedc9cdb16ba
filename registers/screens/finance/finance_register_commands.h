// The main window's commands that open the finance registers' forms.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

void add_finance_register_commands(shell::CommandRegistry& registry);

}  // namespace registers
