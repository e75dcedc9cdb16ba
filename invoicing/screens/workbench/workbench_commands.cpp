#include "invoicing/screens/workbench/workbench_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "platform/ui/form_registry.h"

namespace invoicing {

void add_workbench_commands(shell::CommandRegistry& registry) {
  // The one instance, modeless; an open one comes forward.
  registry.add("CALL_Fat_Print_NF", [] { Forms().get<frmFaturamento>().Show(); });
}

}  // namespace invoicing
