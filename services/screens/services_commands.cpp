#include "services/screens/services_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "services/screens/billing/frmOS_Boqueta.h"
#include "services/screens/console/frmOS_Agenda.h"
#include "services/screens/console/frmOS_Maintenance.h"
#include "services/screens/console/frmOS_Report.h"
#include "services/screens/internal/frmOS_Interna_Maint.h"
#include "services/screens/internal/frmOS_Interna_Report.h"
#include "services/screens/setup/frmCad_OS_Categoria_KB.h"
#include "services/screens/setup/frmCad_OS_Status.h"
#include "services/screens/setup/frmCad_OS_Tipo.h"
#include "services/screens/setup/frmCad_Tipo_OS_Interna.h"
#include "services/screens/setup/frmCad_Veiculos.h"
#include "services/screens/setup/frmOS_Tipo_x_Status.h"

namespace services {

void add_services_commands(shell::CommandRegistry& registry) {
  // The console: its one instance, shown modeless.
  registry.add("CALL_Servicos_OS", [] { Forms().get<frmOS_Maintenance>().Show(); });
  // The service-order reports: its one instance, shown modeless.
  registry.add("CALL_Rpt_Ordem_Servico", [] { Forms().get<frmOS_Report>().Show(); });
  // The types and statuses registers: one instance each, shown modeless.
  registry.add("CALL_Cadastro_Tipo_OS", [] { Forms().get<setup::frmCad_OS_Tipo>().Show(); });
  registry.add("CALL_Cadastro_Status_OS", [] { Forms().get<setup::frmCad_OS_Status>().Show(); });
  registry.add("CALL_Cadastro_Tipo_OSI",
               [] { Forms().get<setup::frmCad_Tipo_OS_Interna>().Show(); });
  registry.add("CALL_Cadastro_Veiculos", [] { Forms().get<setup::frmCad_Veiculos>().Show(); });
  registry.add("CALL_Cadastro_Tipo_x_Status",
               [] { Forms().get<setup::frmOS_Tipo_x_Status>().Show(); });
  registry.add("CALL_Cadastro_Categoria_KB_OS",
               [] { Forms().get<setup::frmCad_OS_Categoria_KB>().Show(); });
  // The stock counter's withdrawals and returns of service orders: one modeless instance.
  registry.add("CALL_Servicos_Reg_Retiradas", [] { billing::open_counter(); });
  // The agenda of the service orders' CRM events: one modeless instance.
  registry.add("CALL_Servicos_Agenda", [] { Forms().get<frmOS_Agenda>().Show(); });
  // The internal service orders: their console, one modeless instance.
  registry.add("CALL_Producao_OSI", [] { Forms().get<internal::frmOS_Interna_Maint>().Show(); });
  registry.add("CALL_Rpt_OS_Interna", [] { Forms().get<internal::frmOS_Interna_Report>().Show(); });
}

}  // namespace services
