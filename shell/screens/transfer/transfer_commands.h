// The inter-site transfer's commands of the main window.
#pragma once

#include "shell/commands/command_registry.h"

namespace shell {

void add_transfer_commands(CommandRegistry& registry);

}  // namespace shell
