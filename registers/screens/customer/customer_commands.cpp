#include "registers/screens/customer/customer_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/customer/customer_address_store.h"
#include "registers/screens/customer/frmCustomer.h"

namespace registers {

void add_customer_commands(shell::CommandRegistry& registry) {
  install_delivery_address_search();
  // The menu opens the card empty, as a modal window.
  registry.add("CALL_Cadastro_Clientes", [] { Forms().get<frmCustomer>().ShowModal(); });
}

}  // namespace registers
