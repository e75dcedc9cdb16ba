// The main window's commands of the services area: the service-order console.
#pragma once

#include "shell/commands/command_registry.h"

namespace services {

void add_services_commands(shell::CommandRegistry& registry);

}  // namespace services
