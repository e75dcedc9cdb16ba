// The main window's commands that open the fiscal windows: the ICMS-ST calculator and the
// transparency-law table import.
#pragma once

#include "shell/commands/command_registry.h"

namespace fiscal {

void add_fiscal_commands(shell::CommandRegistry& registry);

}  // namespace fiscal
