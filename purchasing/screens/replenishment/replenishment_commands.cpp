/*
 * Adds two named commands to the registry, each showing one of the replenishment screens. The
 * lambdas ask Forms() for the form when the command runs, so registering them touches no form and
 * no data.
 */
#include "purchasing/screens/replenishment/replenishment_commands.h"

#include "core/screens/forms/form_instances.h"
#include "platform/ui/form_registry.h"
#include "purchasing/screens/replenishment/frmCriticidade_Reposicao.h"
#include "purchasing/screens/replenishment/frmNecessidade_Reposicao.h"
#include "shell/commands/command_registry.h"

namespace purchasing::replenishment {

void add_replenishment_commands(shell::CommandRegistry& registry) {
  // The screen's one shared instance, modeless.
  registry.add("CALL_Necessidade_Reposicao",
               [] { Forms().get<frmNecessidade_Reposicao>().Show(); });
  registry.add("CALL_Estoque_Criticidade", [] { Forms().get<frmCriticidade_Reposicao>().Show(); });
}

}  // namespace purchasing::replenishment
