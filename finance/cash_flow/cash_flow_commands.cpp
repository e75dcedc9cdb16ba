/*
 * Registers the command that opens the cash flow form; the form is looked up when the command
 * runs, not at registration.
 */
#include "finance/cash_flow/cash_flow_commands.h"

#include "core/session/session_context.h"
#include "finance/cash_flow/frmFluxoCaixa.h"
#include "platform/ui/form_registry.h"
#include "shell/commands/command_registry.h"

namespace finance::cash_flow {

void add_cash_flow_commands(shell::CommandRegistry& registry) {
  // One shared instance, shown without modality.
  registry.add("CALL_Financ_FluxoMovo", [] { Forms().get<frmFluxoCaixa>().Show(); });
}

}  // namespace finance::cash_flow
