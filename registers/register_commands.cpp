#include "registers/register_commands.h"

#include "core/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/frmHistoricos_Fiscais.h"
#include "registers/frmTipoMovimento.h"

namespace registers {

void add_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Tipo_Movimento", [] { Forms().get<frmTipoMovimento>().Show(); });
  registry.add("CALL_Cadastro_Historicos_Fiscais",
               [] { Forms().get<frmCadHistoricos_Fiscais>().Show(); });
}

}  // namespace registers
