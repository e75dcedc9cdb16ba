/*
 * Ties two command names to the movement-type and fiscal-history forms, each fetched from Forms()
 * and shown only when its command runs, not when it is registered.
 */
#include "registers/screens/common/register_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/fiscal_history/frmCadHistoricos_Fiscais.h"
#include "registers/screens/movement_type/frmTipoMovimento.h"

namespace registers {

void add_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Tipo_Movimento", [] { Forms().get<frmTipoMovimento>().Show(); });
  registry.add("CALL_Cadastro_Historicos_Fiscais",
               [] { Forms().get<frmCadHistoricos_Fiscais>().Show(); });
}

}  // namespace registers
