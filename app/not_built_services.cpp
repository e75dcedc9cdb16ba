// The stand-ins the program's start installs for the hooks of features this version does not
// have, where the command that reaches them is the user's own: each says which feature is not
// available and answers nothing (no dialog result, nothing changed). Hooks run by the program
// on its own (timers, start-up panels, steps inside a save) stay empty instead, and their
// callers leave the step out; the start test lists both kinds by name.
#include "app/program_services.h"
#include "core/services/hook_registry.h"
#include "invoicing/manual_dialogs/item/item_dialog_entry.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Redefinir_Duplicatas.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "production/orders/order_form_dialogs.h"

namespace app {

void install_not_built_services() {
  using core::services::install_not_built;
  invoicing::viewer::ViewerDialogs& viewer = invoicing::viewer::viewer_dialogs();
  install_not_built(viewer.import_cost, "Custo de Importação");
  // The production order form's quality report belongs to an area built after it.
  production::OrderFormDialogs& op = production::order_form_dialogs();
  install_not_built(op.quality_report, "Relatório de Qualidade (RQD)");
}

}  // namespace app
