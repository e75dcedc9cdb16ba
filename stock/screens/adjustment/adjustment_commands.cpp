/*
 * Connects the adjustment screens to the rest of the program through commands, installed openers
 * and a direct call for one product. The forms are fetched from Forms() when an action runs, not
 * when it is registered.
 */
#include "stock/screens/adjustment/adjustment_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/lookup_field.h"
#include "stock/inventory/inventory_query_hook.h"
#include "stock/quarantine/release_screen_hook.h"
#include "stock/screens/adjustment/frmAjuste_Estoque.h"
#include "stock/screens/adjustment/frmInventory_Qry.h"
#include "stock/screens/adjustment/frmLiberacao_Quarentena.h"
#include "stock/screens/adjustment/frmTransferencia_Almox.h"

namespace stock {

void add_adjustment_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Acerto_Manual", [] { Forms().get<frmAjuste_Estoque>().Show(); });
  registry.add("CALL_Estoque_Transf_Almx", [] { Forms().get<frmTransferencia_Almox>().Show(); });
  // The inbound documents and the production orders open the quarantine release through these.
  // The inventory console's comparison query, one instance, not modal.
  set_inventory_query_opener([] { Forms().get<frmInventory_Qry>().Show(); });
  set_quarantine_release_openers(&open_quarantine_release_for_inbound,
                                 &open_quarantine_release_for_production_order);
}

void open_adjustment_on_product(const std::string& product_code) {
  // Unloading can be refused by the form's own Form_QueryUnload; the open form and its list then
  // stay as they are.
  if (!Forms().unload<frmAjuste_Estoque>()) return;
  frmAjuste_Estoque& form = Forms().get<frmAjuste_Estoque>();
  form.Load();
  form.perProduct.SetCode(product_code);
  // Raising the look-up by code runs the same search as a typed code, which resolves the product
  // key and fills in balances and cost.
  form.perProduct.RaiseLookup(ui::kLookupCode);
  form.Show();
}

}  // namespace stock
