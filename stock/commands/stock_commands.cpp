#include "stock/commands/stock_commands.h"

#include "core/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "stock/inventory/frmInventoryMaintenance.h"
#include "stock/inventory/frmInventoryReport.h"

namespace stock {

void add_stock_commands(shell::CommandRegistry& registry) {
  // The inventory console: its one instance, not modal; an open one comes to the front.
  registry.add("CALL_Estoque_Inventario", [] { Forms().get<frmInventoryMaintenance>().Show(); });
  // The inventory count reports: one instance, not modal.
  registry.add("CALL_Rpt_Inventario", [] { Forms().get<frmInventoryReport>().Show(); });
}

}  // namespace stock
