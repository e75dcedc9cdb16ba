// The main window's command that opens the exchange-rate list.
#pragma once

#include "shell/commands/command_registry.h"

namespace purchasing::quotations {

void add_quotation_commands(shell::CommandRegistry& registry);

}  // namespace purchasing::quotations
