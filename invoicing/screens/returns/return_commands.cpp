/*
 * Binds menu command names to the forms they open, and hands the purchase analysis a callback that
 * shows an inbound document. Registration opens nothing; each lambda fetches its form when it is
 * called. The returns and prescription maintenance forms stay loaded after Show, while the modal
 * ones are unloaded as soon as they close.
 */
#include "invoicing/screens/returns/return_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/lookups/frmConsultaNotaFiscalEntrada.h"
#include "invoicing/screens/prescriptions/frmReceita_Maintenance.h"
#include "invoicing/screens/prescriptions/frmReceita_Report.h"
#include "invoicing/screens/returns/frmDocument_Out_Return.h"
#include "platform/ui/form_registry.h"
#include "purchasing/supplier_rating/purchase_analysis_store.h"
#include "shell/commands/command_registry.h"

namespace invoicing {

void add_return_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Vendas_Devolucao", [] { Forms().get<frmDocument_Out_Return>().Show(); });
  registry.add("CALL_Vendas_Receitas", [] { Forms().get<frmReceita_Maintenance>().Show(); });
  registry.add("CALL_Rpt_Receita", [] {
    Forms().get<frmReceita_Report>().ShowModal();
    Forms().unload<frmReceita_Report>();
  });
  purchasing::purchase_analysis::install_inbound_viewer([](const std::string& key) {
    // Unloaded first so that no state of an earlier view remains. The key must be set before
    // ShowModal, which returns only once the view is closed.
    Forms().unload<frmConsultaNotaFiscalEntrada>();
    frmConsultaNotaFiscalEntrada& view = Forms().get<frmConsultaNotaFiscalEntrada>();
    view.CurrentKey = key;
    view.ShowModal();
    Forms().unload<frmConsultaNotaFiscalEntrada>();
  });
}

}  // namespace invoicing
