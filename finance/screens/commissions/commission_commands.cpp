#include "finance/screens/commissions/commission_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/commissions/frmAccount_Comission_Lib_Compl.h"
#include "finance/screens/commissions/frmSeller_Comission_Account_New.h"
#include "finance/screens/commissions/frmSeller_Comission_Fiscal_Document.h"
#include "platform/ui/form_registry.h"
#include "shell/commands/command_registry.h"

namespace finance::commissions {

void add_commission_commands(shell::CommandRegistry& registry) {
  // The commission on invoicing, the form's one instance shown modeless.
  registry.add("CALL_Financ_Comiss_NF",
               [] { Forms().get<frmSeller_Comission_Fiscal_Document>().Show(); });
  // The advance release of commission, the form's one instance shown modeless.
  registry.add("CALL_Financ_Liberacao_Comissao",
               [] { Forms().get<frmAccount_Comission_Lib_Compl>().Show(); });
  // The commission on receipts, the form's one instance shown modeless.
  registry.add("CALL_Financ_Comiss_Titulos",
               [] { Forms().get<frmSeller_Comission_Account_New>().Show(); });
}

}  // namespace finance::commissions
