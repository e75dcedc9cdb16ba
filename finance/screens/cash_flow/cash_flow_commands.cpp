/*
 * Registers two main-window commands whose forms are fetched from the form registry only when the
 * command runs, and gives the title console its entry to the cost-centre cash flow.
 */
#include "finance/screens/cash_flow/cash_flow_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/cash_flow/frmCash_Flow_An.h"
#include "finance/screens/cash_flow/frmFluxoCaixa.h"
#include "finance/screens/cash_flow/frmFluxoCaixa_Detail.h"
#include "finance/title_console/title_console_services.h"
#include "platform/ui/form_registry.h"
#include "shell/commands/command_registry.h"

namespace finance::cash_flow {

void add_cash_flow_commands(shell::CommandRegistry& registry) {
  // One shared instance, shown without modality.
  registry.add("CALL_Financ_FluxoMovo", [] { Forms().get<frmFluxoCaixa>().Show(); });
  registry.add("CALL_Financ_FluxoC", [] { Forms().get<frmCash_Flow_An>().Show(); });
  // The console calls through this pointer, so the function must keep the signature of the
  // cash_flow_detail slot.
  title_console::title_console_services().cash_flow_detail = &show_cost_centre_flow;
}

}  // namespace finance::cash_flow
