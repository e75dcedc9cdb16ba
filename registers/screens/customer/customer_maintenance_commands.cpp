#include "registers/screens/customer/customer_maintenance_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/customer/frmCustomer_Maintenance.h"

namespace registers {

void add_customer_maintenance_commands(shell::CommandRegistry& registry) {
  // The one customer browser, a child window of the main window.
  registry.add("CALL_Rpt_Central_Clientes", [] {
    frmCustomer_Maintenance& browser = Forms().get<frmCustomer_Maintenance>();
    browser.Load();
    browser.Show();
  });
}

}  // namespace registers
