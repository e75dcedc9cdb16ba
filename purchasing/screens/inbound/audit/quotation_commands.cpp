#include "purchasing/screens/inbound/audit/quotation_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "purchasing/screens/inbound/audit/frmQuotation_Maintance.h"

namespace purchasing::quotations {

void add_quotation_commands(shell::CommandRegistry& registry) {
  // The list's one instance, shown modeless as a child window of the main window.
  registry.add("CALL_Financ_Cotacao_Moedas", [] { Forms().get<frmQuotation_Maintance>().Show(); });
}

}  // namespace purchasing::quotations
