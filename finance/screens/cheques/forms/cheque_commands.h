// The main window's start for the cheque register: the cheque console of the menu, and the
// cheque dialogs the receipts and the settlement desk's credit accounts open.
#pragma once

#include "shell/commands/command_registry.h"

namespace finance::cheques {

void add_cheque_commands(shell::CommandRegistry& registry);
// The cheque dialogs alone (the registration of a new cheque, the cheque of a receipt line).
void install_cheque_dialogs();

}  // namespace finance::cheques
