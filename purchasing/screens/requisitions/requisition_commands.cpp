/*
 * Registers two named commands with the main window's registry. The callbacks ask Forms() for
 * their window only when a command runs, so registering them opens nothing and can happen before
 * any of these screens is needed.
 */
#include "purchasing/screens/requisitions/requisition_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "purchasing/screens/requisitions/frmProduct_Requisition_Maint.h"
#include "purchasing/screens/requisitions/frm_Requisition_Report.h"

namespace purchasing {

void add_requisition_commands(shell::CommandRegistry& registry) {
  // The console's one shared instance, modeless.
  registry.add("CALL_Compras_Requisicoes",
               [] { Forms().get<frmProduct_Requisition_Maint>().Show(); });
  registry.add("CALL_Rpt_Requisicoes_Compra", [] { Forms().get<frm_Requisition_Report>().Show(); });
}

}  // namespace purchasing
