#include "stock/screens/commands/stock_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "stock/screens/inventory/frmInventoryMaintenance.h"
#include "stock/screens/inventory/frmInventoryReport.h"

namespace stock {

void add_stock_commands(shell::CommandRegistry& registry) {
  // The inventory console: its one instance, not modal; an open one comes to the front.
  registry.add("CALL_Estoque_Inventario", [] { Forms().get<frmInventoryMaintenance>().Show(); });
  // The inventory count reports: one instance, not modal.
  registry.add("CALL_Rpt_Inventario", [] { Forms().get<frmInventoryReport>().Show(); });
}

}  // namespace stock
