// The main window's commands of the exports area and the dialogs it installs for the areas
// below it.
#pragma once

#include "shell/commands/command_registry.h"

namespace exports {

void add_exports_commands(shell::CommandRegistry& registry);

}  // namespace exports
