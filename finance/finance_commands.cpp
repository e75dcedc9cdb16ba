#include "finance/finance_commands.h"

#include "core/session/session_context.h"
#include "finance/dialogs/frmAccount_Tax_Update.h"
#include "finance/dialogs/frmAccount_Ticket.h"
#include "finance/dialogs/frmAccount_ToReceive_Maintenance.h"
#include "finance/receivables/document_receivables.h"
#include "finance/receivables/inbound_payables.h"
#include "finance/receivables/sell_order_finance.h"
#include "finance/settlement_desk/frmFinance_Credit.h"
#include "finance/titles/dialogs/title_dialogs_install.h"
#include "platform/ui/form_registry.h"

namespace finance {

void add_finance_commands(shell::CommandRegistry& registry) {
  // The automatic interest run, the form's one instance shown modeless.
  registry.add("CALL_Financ_Juros", [] { Forms().get<frmAccount_Tax_Update>().Show(); });
  // The portfolio console, the form's one instance shown modeless.
  registry.add("CALL_Financ_Carteira",
               [] { Forms().get<frmAccount_ToReceive_Maintenance>().Show(); });
  // The credit accounts of customers and suppliers, the form's one instance shown modeless.
  registry.add("CALL_Financ_Cred_Fin", [] { Forms().get<frmFinance_Credit>().Show(); });
  install_document_receivables();
  install_inbound_payables();
  install_payment_ticket();
  install_sell_order_finance();
  titles::install_title_dialogs(registry);
}

}  // namespace finance
