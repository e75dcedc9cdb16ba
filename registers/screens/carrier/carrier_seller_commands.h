// The main window's commands that open the carrier and seller cards.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

void add_carrier_seller_commands(shell::CommandRegistry& registry);

}  // namespace registers
