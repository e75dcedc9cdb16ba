// The main window's commands that open the stock engine's windows.
#pragma once

#include "shell/commands/command_registry.h"

namespace stock {

void add_stock_commands(shell::CommandRegistry& registry);

}  // namespace stock
