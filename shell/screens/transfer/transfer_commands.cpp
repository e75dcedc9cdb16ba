#include "shell/screens/transfer/transfer_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "shell/screens/transfer/frmEnviar.h"

namespace shell {

void add_transfer_commands(CommandRegistry& registry) {
  registry.add("CALL_DB_Transf", [] { Forms().get<frmEnviar>().Show(); });
}

}  // namespace shell
