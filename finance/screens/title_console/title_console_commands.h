// The main window's start for the title console: its menu command.
#pragma once

#include "shell/commands/command_registry.h"

namespace finance::title_console {

void add_title_console_commands(shell::CommandRegistry& registry);

}  // namespace finance::title_console
