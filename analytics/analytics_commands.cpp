#include "analytics/analytics_commands.h"

#include "analytics/report_selection/frmInspectionReport.h"
#include "analytics/report_selection/frmSell_Order_Report_New.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"

namespace analytics {

void add_analytics_commands(shell::CommandRegistry& registry) {
  // The sales-order reports: one instance, shown modeless.
  registry.add("CALL_Rpt_Pedidos_Venda",
               [] { Forms().get<report_selection::frmSell_Order_Report_New>().Show(); });
  // The customer-visit reports: one instance, shown modeless.
  registry.add("CALL_Rpt_Visitas",
               [] { Forms().get<report_selection::frmInspectionReport>().Show(); });
}

}  // namespace analytics
