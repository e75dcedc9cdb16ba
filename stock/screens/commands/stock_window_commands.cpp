#include "stock/screens/commands/stock_window_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "shell/control_panel/control_panel_store.h"
#include "stock/lots/lot_movements.h"
#include "stock/screens/repair/frmClear_Lost_Locks.h"

namespace stock {

void add_stock_window_commands(shell::CommandRegistry& registry) {
  // The kardex writer posts the lot part of a movement through the lot layer, which sits
  // beside it in this area; the main window's start installs it with the commands.
  install_lot_posting();
  // The stock maintenance window, opened not modal (the control panel's status bar).
  registry.add("CALL_frmClear_Lost_Locks", [] { Forms().get<frmClear_Lost_Locks>().Show(); });
  shell::set_control_panel_action("AUDITORIA_EMPENHOS",
                                  [] { Forms().get<frmClear_Lost_Locks>().Show(); });
}

}  // namespace stock
