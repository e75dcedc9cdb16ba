// The stand-ins the program's start installs for the hooks of features this version does not
// have, where the command that reaches them is the user's own: each says which feature is not
// available and answers nothing (no dialog result, nothing changed). Hooks run by the program
// on its own (timers, start-up panels, steps inside a save) stay empty instead, and their
// callers leave the step out; the start test lists both kinds by name.
#include "app/program_services.h"
#include "core/services/hook_registry.h"
#include "invoicing/manual_dialogs/item/item_dialog_entry.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Redefinir_Duplicatas.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "services/console/mod_frmOS_Maintenance.h"

namespace app {

void install_not_built_services() {
  using core::services::install_not_built;
  // The service-order console's remittance and invoicing forms and the withdrawal counter.
  mod_frmOS_Maintenance::ConsoleOpeners& os = mod_frmOS_Maintenance::console_openers();
  install_not_built(os.remittance, "Ordens de Serviço");
  install_not_built(os.invoicing, "Ordens de Serviço");
  install_not_built(os.withdrawal_counter, "Registro de Retiradas");
}

}  // namespace app
