// The main window's commands that open the simple code registers: nationalities, currencies,
// budget positions, job positions, sales order types and supplier types.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

void add_simple_register_commands(shell::CommandRegistry& registry);

}  // namespace registers
