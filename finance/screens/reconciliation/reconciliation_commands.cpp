/*
 * Registers one command that fetches the shared statement form and shows it; the lookup sits
 * inside the lambda, so it happens when the command runs, not at registration.
 */
#include "finance/screens/reconciliation/reconciliation_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/reconciliation/frmBank_Conciliation.h"
#include "platform/ui/form_registry.h"
#include "shell/commands/command_registry.h"

namespace finance::reconciliation {

void add_reconciliation_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Financ_Extrato", [] { Forms().get<frmBank_Conciliation>().Show(); });
}

}  // namespace finance::reconciliation
