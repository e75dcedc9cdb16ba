#include "sales/customer_prices/customer_price_commands.h"

#include "core/session_context.h"
#include "platform/ui/form_registry.h"
#include "sales/customer_prices/frmCustomer_Price.h"

namespace sales {

void add_customer_price_commands(shell::CommandRegistry& registry) {
  for (const char* command : {"CALL_Vendas_Preco_Contrato", "CALL_Servicos_Extin_Contr"})
    registry.add(command, [] { Forms().get<frmCustomer_Price>().Show(); });
}

}  // namespace sales
