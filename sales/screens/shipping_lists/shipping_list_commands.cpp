/*
 * Ties the shipping list menu command to a handler that looks the browser form up in the form
 * registry when it runs, not at registration.
 */
#include "sales/screens/shipping_lists/shipping_list_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/shipping_lists/frmPedidos_Romaneio.h"

namespace sales::shipping {

void add_shipping_list_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Vendas_Romaneios", [] { Forms().get<frmPedidos_Romaneio>().Show(); });
}

}  // namespace sales::shipping
