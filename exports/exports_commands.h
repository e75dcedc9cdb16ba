// The main window's commands of the exports area and the dialogs it installs for the areas
// below it.
#pragma once

#include "shell/commands/command_registry.h"

namespace exports {

void add_exports_commands(shell::CommandRegistry& registry);
// Installs the dialogs the lower areas open: the document viewer's fiscal-book editor.
void install_exports_services();

}  // namespace exports
