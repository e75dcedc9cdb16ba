#include "invoicing/screens/console/frmManutNF_menu.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/ui/form_registry.h"
#include "registers/customer/customer_browser_hooks.h"
#include "shell/commands/command_registry.h"

namespace invoicing {

void add_console_commands(shell::CommandRegistry& registry) {
  // The one instance, modeless, with empty grids until the user refreshes.
  registry.add("CALL_Fat_NF", [] { Forms().get<frmManutNF>().Show(); });
  // A customer's documents of every date: a fresh console with the customer as recipient.
  registers::customer_browser::install_console(
      registers::customer_browser::Console::Invoices,
      [](const std::string& key, const std::string& trade_name) {
        Forms().unload<frmManutNF>();
        frmManutNF& console = Forms().get<frmManutNF>();
        console.Load();
        console.optCliente.SetValue(true);
        console.perDestinatario.AddEntry(key, trade_name);
        console.dtrPeriodo.SetStartDate(std::nullopt);
        console.Show();
        console.cmdRefreshGrid_Click();
      });
}

}  // namespace invoicing
