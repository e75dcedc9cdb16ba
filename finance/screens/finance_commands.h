// The main window's start for the finance area: it installs the undo of an outgoing document's
// receivables and the removal of an inbound document's payables, which the stock engine's
// cancellations call, the payment receipt the title builders open, and the automatic interest
// run of the menu.
#pragma once

#include "shell/commands/command_registry.h"

namespace finance {

void add_finance_commands(shell::CommandRegistry& registry);

}  // namespace finance
