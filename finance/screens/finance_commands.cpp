#include "finance/screens/finance_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/receivables/document_receivables.h"
#include "finance/receivables/inbound_payables.h"
#include "finance/receivables/sell_order_finance.h"
#include "finance/screens/dialogs/frmAccount_Tax_Update.h"
#include "finance/screens/dialogs/frmAccount_Ticket.h"
#include "finance/screens/dialogs/frmAccount_ToReceive_Maintenance.h"
#include "finance/screens/settlement_desk/frmFinance_Credit.h"
#include "finance/screens/settlement_desk/settlement_entries.h"
#include "finance/screens/titles/dialogs/title_dialogs_install.h"
#include "forms/screens/search/Cls_Search_Account.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"

namespace finance {

namespace {

// The settlement desk for one title the user finds: receivables or payables first, then the
// title search of that nature.
void settle_a_title() {
  const int answer = ui::MsgBox(
      "Deseja baixar um título a receber?\n\nSim: título a receber. Não: título a pagar.",
      ui::vbYesNoCancel | ui::vbQuestion, "Baixa Avançada de Títulos");
  if (answer == ui::vbCancel) return;
  Cls_Search_Account search;
  search.SearchType = answer == ui::vbYes ? 2 : 1;
  if (!search.ShowSearch() || search.AccountKey().empty()) return;
  settlement::open_settlement_desk(search.SearchType, {search.AccountKey()});
}

}  // namespace

void add_finance_commands(shell::CommandRegistry& registry) {
  // The automatic interest run, the form's one instance shown modeless.
  registry.add("CALL_Financ_Juros", [] { Forms().get<frmAccount_Tax_Update>().Show(); });
  // The portfolio console, the form's one instance shown modeless.
  registry.add("CALL_Financ_Carteira",
               [] { Forms().get<frmAccount_ToReceive_Maintenance>().Show(); });
  // The credit accounts of customers and suppliers, the form's one instance shown modeless.
  registry.add("CALL_Financ_Cred_Fin", [] { Forms().get<frmFinance_Credit>().Show(); });
  // The settlement desk for a title found by the title search.
  registry.add("CALL_Financ_Baixa", &settle_a_title);
  install_document_receivables();
  install_inbound_payables();
  install_payment_ticket();
  install_sell_order_finance();
  titles::install_title_dialogs(registry);
}

}  // namespace finance
