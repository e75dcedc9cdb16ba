/*
 * Ties command names and service hooks to the production forms. The registered commands show the
 * shared instance that Forms() keeps of each register. The installed hooks open the sheet,
 * sequence, distribution and capacity windows as modal dialogs. Each hook unloads an earlier
 * instance, gets a new one, loads it, hands over the keys, shows it and unloads it again, and that
 * order has to be kept.
 */
#include "production/screens/routings/routing_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "production/orders/order_form_dialogs.h"
#include "production/production_services.h"
#include "production/screens/routings/frmCadOurEquipments.h"
#include "production/screens/routings/frmCadTechinical_Production.h"
#include "production/screens/routings/frmCritical_Process_Flow.h"
#include "production/screens/routings/frmOP_Cadastros_Report.h"
#include "production/screens/routings/frmOP_Capacidade_Necessidade.h"
#include "production/screens/routings/frmOP_FlowProcess.h"
#include "production/screens/routings/frmOP_FlowProcess_Sequ.h"
#include "production/screens/routings/frmOP_Prod_Plan.h"
#include "production/screens/routings/frmOperations_and_Activities.h"

namespace production {

void add_routing_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Operacoes_Atividades", [] {
    auto& tree = Forms().get<frmOperations_and_Activities>();
    // The instance is shared, so the modal flag is cleared before Show; a value set by an earlier
    // use would otherwise still apply.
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

// Callers reach these windows through the hooks with nothing but keys, so they need not include
// the forms. The hooks have to be installed before the first call.
void install_routing_sheet_dialogs() {
  core::services::install(
      order_form_dialogs().routing_sheet, [](const std::string& pror, const std::string& prom) {
        // Without a programming there is no sheet to build. The check comes before any unload, so
        // a refused call leaves the forms untouched.
        if (prom.empty()) {
          ui::MsgBox("A ordem de produção não possui programação para montar a ficha circulante.",
                     ui::vbExclamation, core::kAppTitle);
          return;
        }
        // Dropping an instance left from an earlier call keeps its order and programming from
        // showing up in this one.
        Forms().unload<frmOP_FlowProcess>();
        frmOP_FlowProcess& form = Forms().get<frmOP_FlowProcess>();
        form.Load();
        // VoqLoad receives the order alone, so the programming has to be handed over before it,
        // and both come after Load has prepared the form.
        form.Prom_Pkey(prom);
        form.VoqLoad(pror);
        form.ShowModal();
        // ShowModal returns once the dialog is closed; unloading then releases the instance, and
        // the next call starts from a new one.
        Forms().unload<frmOP_FlowProcess>();
      });
  core::services::install(order_form_dialogs().routing_sequence,
                          [](const std::string& pror, const std::string& prom) {
                            Forms().unload<frmOP_FlowProcess_Sequ>();
                            frmOP_FlowProcess_Sequ& form = Forms().get<frmOP_FlowProcess_Sequ>();
                            form.Load();
                            form.Prom_Pkey(prom);
                            form.VoqLoad(pror);
                            form.ShowModal();
                            Forms().unload<frmOP_FlowProcess_Sequ>();
                          });
  // The distribution is found by the programming alone, so there is no order key to pass.
  core::services::install(order_form_dialogs().planned_distribution, [](const std::string& prom) {
    Forms().unload<frmOP_Prod_Plan>();
    frmOP_Prod_Plan& form = Forms().get<frmOP_Prod_Plan>();
    form.Load();
    form.VoqLoad(prom);
    form.ShowModal();
    Forms().unload<frmOP_Prod_Plan>();
  });
  // Takes a list of orders instead of one key; the list and `recursive` go to the form unchanged.
  core::services::install(production_forms().capacity_need_form,
                          [](const std::vector<std::string>& orders, bool recursive) {
                            Forms().unload<frmOP_Capacidade_Necessidade>();
                            frmOP_Capacidade_Necessidade& form =
                                Forms().get<frmOP_Capacidade_Necessidade>();
                            form.Load();
                            form.VoqLoad(orders, recursive);
                            form.ShowModal();
                            Forms().unload<frmOP_Capacidade_Necessidade>();
                          });
}

}  // namespace production
