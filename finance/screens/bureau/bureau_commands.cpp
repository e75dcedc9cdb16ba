#include "finance/screens/bureau/bureau_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/bureau/frmRelato_Serasa.h"
#include "platform/ui/form_registry.h"
#include "shell/commands/command_registry.h"

namespace finance::bureau {

void add_bureau_commands(shell::CommandRegistry& registry) {
  // The Relato title selection, the form's one instance shown modeless.
  registry.add("CALL_Financ_Relato_Serasa", [] { Forms().get<frmRelato_Serasa>().Show(); });
}

}  // namespace finance::bureau
