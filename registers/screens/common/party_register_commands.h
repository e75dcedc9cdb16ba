// The main window's commands that open the registers of points-programme beneficiaries, financial
// codes, customer types, sectors and sales channels.
#pragma once

#include "shell/commands/command_registry.h"

namespace registers {

void add_party_register_commands(shell::CommandRegistry& registry);

}  // namespace registers
