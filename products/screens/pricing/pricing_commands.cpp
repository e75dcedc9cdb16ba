/*
 * Hands the shell callbacks that look their form up through Forms() when they run, so registration
 * itself asks for no form. The formula list is shown modally; the wizard behind both menu commands
 * is not.
 */
#include "products/screens/pricing/pricing_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "products/screens/pricing/frmPriceCust_Readjust.h"
#include "products/screens/pricing/frmProduct_Formulas.h"
#include "shell/control_panel/control_panel_store.h"

namespace products {

void register_pricing_actions() {
  shell::set_control_panel_action("FORMULAS_CR_PV",
                                  [] { Forms().get<frmProduct_Formulas>().ShowModal(); });
}

void add_pricing_commands(shell::CommandRegistry& registry) {
  // Both menu commands show the wizard's one shared instance, modeless.
  const auto show_wizard = [] { Forms().get<frmPriceCust_Readjust>().Show(); };
  registry.add("CALL_Estoque_Reajustes", show_wizard);
  registry.add("CALL_Vendas_Reajuste_Precos", show_wizard);
}

}  // namespace products
