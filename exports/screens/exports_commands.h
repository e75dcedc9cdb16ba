// The main window's commands of the exports area and the dialogs it installs for the areas
// below it.
#pragma once

#include "shell/commands/command_registry.h"

namespace exports {

void add_exports_commands(shell::CommandRegistry& registry);
// Installs what the lower areas reach: the document viewer's fiscal-book editor and the bank
// statement's accounting-entry files.
void install_exports_services();

}  // namespace exports
