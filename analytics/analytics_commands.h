// The main window's commands of the analytics area: the report selection forms.
#pragma once

#include "shell/commands/command_registry.h"

namespace analytics {

void add_analytics_commands(shell::CommandRegistry& registry);

}  // namespace analytics
