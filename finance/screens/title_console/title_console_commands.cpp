#include "finance/screens/title_console/title_console_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "platform/ui/form_registry.h"

namespace finance::title_console {

void add_title_console_commands(shell::CommandRegistry& registry) {
  // The title console, the form's one instance shown modeless.
  registry.add("CALL_Financ_Titulos", [] { Forms().get<frmAccount_Maintenance_New>().Show(); });
}

}  // namespace finance::title_console
