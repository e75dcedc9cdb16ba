/*
 * Binds the command name to a handler that runs only when the command is used: it takes the
 * browser from the form registry, loads it and shows it.
 */
#include "products/screens/browser/product_browser_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "products/screens/browser/frmProduct_Maintenance.h"

namespace products {

void add_product_browser_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Rpt_Central_Produtos", [] {
    frmProduct_Maintenance& browser = Forms().get<frmProduct_Maintenance>();
    browser.Load();
    browser.Show();
  });
}

}  // namespace products
