#include "services/services_commands.h"

#include "core/session_context.h"
#include "platform/ui/form_registry.h"
#include "services/console/frmOS_Maintenance.h"

namespace services {

void add_services_commands(shell::CommandRegistry& registry) {
  // The console: its one instance, shown modeless.
  registry.add("CALL_Servicos_OS", [] { Forms().get<frmOS_Maintenance>().Show(); });
}

}  // namespace services
