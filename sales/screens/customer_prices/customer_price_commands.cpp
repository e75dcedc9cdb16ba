#include "sales/screens/customer_prices/customer_price_commands.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/customer_prices/frmCustomer_Price.h"
#include "sales/screens/price_lists/frmDravo_Lista_Preco.h"
#include "sales/screens/price_lists/frmDravo_Lista_Preco_Novo.h"
#include "sales/screens/price_lists/frmDravo_Lista_Preco_Novo_R2.h"

namespace sales {

void add_customer_price_commands(shell::CommandRegistry& registry) {
  for (const char* command : {"CALL_Vendas_Preco_Contrato", "CALL_Servicos_Extin_Contr"})
    registry.add(command, [] { Forms().get<frmCustomer_Price>().Show(); });
  // The branch price lists: the per-branch import, and the base import with derived lists.
  registry.add("CALL_Dravo_Lista_preco", [] {
    Marn_Generic::EndWork();
    Forms().get<frmDravo_Lista_Preco_Novo_R2>().Show();
  });
  registry.add("CALL_Dravo_Lista_Preco_Base", [] {
    Marn_Generic::EndWork();
    Forms().get<frmDravo_Lista_Preco_Novo>().Show();
  });
  // The derivation of the branch lists from list 5.
  registry.add("CALL_Dravo_Lista_Preco_Derivacao", [] {
    Marn_Generic::EndWork();
    Forms().get<frmDravo_Lista_Preco>().Show();
  });
}

}  // namespace sales
