// The main window's commands that open the shared form machinery's own forms.
#pragma once

#include "shell/commands/command_registry.h"

namespace forms {

void add_commands(shell::CommandRegistry& registry);

}  // namespace forms
