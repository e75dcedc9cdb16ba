#include "purchasing/screens/supplier_rating/rating_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "purchasing/screens/supplier_rating/frmIPE.h"

namespace purchasing {

void add_rating_commands(shell::CommandRegistry& registry) {
  // The delivery-time index window's one shared instance, modeless.
  registry.add("CALL_Compras_IPE", [] { Forms().get<frmIPE>().Show(); });
}

}  // namespace purchasing
