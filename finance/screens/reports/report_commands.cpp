#include "finance/screens/reports/report_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/reports/frmAccount_Moviment_Resume.h"
#include "finance/screens/reports/frmAccount_Report_Topay.h"
#include "finance/screens/reports/frmAccount_Report_Toreceive.h"
#include "platform/ui/form_registry.h"
#include "shell/commands/command_registry.h"

namespace finance::reports {

void add_report_commands(shell::CommandRegistry& registry) {
  // The receivables and payables report selections, each form's one instance shown modeless.
  registry.add("CALL_Rpt_Tore", [] { Forms().get<frmAccount_Report_Toreceive>().Show(); });
  registry.add("CALL_Rpt_Topa", [] { Forms().get<frmAccount_Report_Topay>().Show(); });
  // The movement summary, its one instance shown modeless.
  registry.add("CALL_Financ_Resumo_Mofi", [] { Forms().get<frmAccount_Moviment_Resume>().Show(); });
}

}  // namespace finance::reports
