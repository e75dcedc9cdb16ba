// The main window's commands that open the requisition console and the requisition report.
#pragma once

#include "shell/commands/command_registry.h"

namespace purchasing {

void add_requisition_commands(shell::CommandRegistry& registry);

}  // namespace purchasing
