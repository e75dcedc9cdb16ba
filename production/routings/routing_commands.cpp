/*
 * Registers the commands that open the production register windows. Adding them opens nothing:
 * each handler captures no state and asks Forms() for its window only when its command runs, then
 * shows it.
 */
#include "production/routings/routing_commands.h"

#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "production/routings/frmCadOurEquipments.h"
#include "production/routings/frmCadTechinical_Production.h"
#include "production/routings/frmCritical_Process_Flow.h"
#include "production/routings/frmOP_Cadastros_Report.h"
#include "production/routings/frmOperations_and_Activities.h"

namespace production {

void add_routing_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Operacoes_Atividades", [] {
    auto& tree = Forms().get<frmOperations_and_Activities>();
    // The tree's modal setting is turned off before Show, so the call that displays it already
    // runs modeless.
    tree.SetShowModal(false);
    tree.Show();
  });
  registry.add("CALL_Cadastro_Equipto_Recursos", [] { Forms().get<frmCadOurEquipments>().Show(); });
  registry.add("CALL_Producao_Rota_Critica",
               [] { Forms().get<frmCritical_Process_Flow>().Show(); });
  registry.add("CALL_Rpt_Cadastrais_PCP", [] { Forms().get<frmOP_Cadastros_Report>().Show(); });
  registry.add("CALL_Cadastro_Operadores",
               [] { Forms().get<frmCadTechinical_Production>().Show(); });
}

}  // namespace production
