#include "registers/screens/supplier/supplier_browser_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/supplier/frmDistributor_Maintenance.h"
#include "registers/screens/supplier/frmDistributor_Report.h"

namespace registers {

void add_supplier_browser_commands(shell::CommandRegistry& registry) {
  // The one supplier browser, a child window of the main window; a second use brings it back.
  registry.add("CALL_Rpt_Central_Fornecedores", [] {
    frmDistributor_Maintenance& browser = Forms().get<frmDistributor_Maintenance>();
    browser.Load();
    browser.Show();
  });
  // The one supplier reports window, shown without waiting.
  registry.add("CALL_Rpt_Fornecedor", [] {
    frmDistributor_Report& reports = Forms().get<frmDistributor_Report>();
    reports.Load();
    reports.Show();
  });
}

}  // namespace registers
