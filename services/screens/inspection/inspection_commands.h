// The main window's commands of the extinguisher service: its registers.
#pragma once

#include "shell/commands/command_registry.h"

namespace services::inspection {

void add_inspection_commands(shell::CommandRegistry& registry);

}  // namespace services::inspection
