// The main window's commands that open the registers' forms.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

void add_commands(shell::CommandRegistry& registry);

}  // namespace registers
