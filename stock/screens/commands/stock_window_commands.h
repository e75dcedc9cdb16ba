// The main window's commands that open the reservation, lot and quarantine windows.
#pragma once

#include "shell/commands/command_registry.h"

namespace stock {

void add_stock_window_commands(shell::CommandRegistry& registry);

}  // namespace stock
