// The main window's command of the kardex screen, and the opener other screens call to show
// the kardex of one product; both installed by the program's start.
#pragma once

#include "shell/commands/command_registry.h"

namespace stock {

void add_kardex_commands(shell::CommandRegistry& registry);

}  // namespace stock
