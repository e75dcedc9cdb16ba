/*
 * Ties command names to the register forms, so whoever runs a command needs only its name and no
 * form type. Each entry is show_register instantiated for one form class.
 */
#include "services/screens/inspection/inspection_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "services/screens/inspection/frmCad_Inspecao_Registros.h"
#include "services/screens/inspection/frmExtin_Perfil_Verificacao.h"
#include "services/screens/inspection/frmExtin_Rastreabilidade.h"
#include "services/screens/inspection/frmOS_Cil_PartNumber.h"
#include "services/screens/inspection/frmOS_Codigo_Projeto.h"

namespace services::inspection {

namespace {

// One instance of each register, shown modeless.
template <class F>
void show_register() {
  // Uses get rather than unloading and renewing the form, so repeating a command brings back the
  // same register.
  Forms().get<F>().Show();
}

}  // namespace

// The texts are the keys under which commands are looked up; renaming one here without its callers
// leaves that command unanswered.
void add_inspection_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Normas", show_register<frmCad_Normas_Tecnicas>);
  registry.add("CALL_Cadastro_Tipo_Ag_Extin", show_register<frmCad_Tipo_Ag_Extin>);
  registry.add("CALL_Cadastro_Verificacoes", show_register<frmCad_Verificacoes>);
  registry.add("CALL_Servicos_CodProj", show_register<frmOS_Codigo_Projeto_Main>);
  registry.add("CALL_Servicos_PartNumber", show_register<frmOS_Cil_PartNumber_Main>);
  registry.add("CALL_Servicos_Perfil_Verif", show_register<frmExtin_Perfil_Verificacao>);
  registry.add("CALL_Servicos_Rastr", show_register<frmExtin_Rastreabilidade>);
}

}  // namespace services::inspection
