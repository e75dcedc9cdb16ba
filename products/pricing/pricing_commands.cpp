#include "products/pricing/pricing_commands.h"

#include "core/session_context.h"
#include "platform/ui/form_registry.h"
#include "products/pricing/frmProduct_Formulas.h"
#include "shell/control_panel_store.h"

namespace products {

void register_pricing_actions() {
  shell::set_control_panel_action("FORMULAS_CR_PV",
                                  [] { Forms().get<frmProduct_Formulas>().ShowModal(); });
}

}  // namespace products
