// The bank statement's command: the main window's "Conciliação Bancária" opens the one
// statement screen, installed with the program's start.
#pragma once

namespace shell {
class CommandRegistry;
}

namespace finance::reconciliation {

void add_reconciliation_commands(shell::CommandRegistry& registry);

}  // namespace finance::reconciliation
