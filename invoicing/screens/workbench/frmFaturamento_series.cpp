// "&Alterar Série" of the workbench: the chosen record handed to the series change.
#include "invoicing/screens/workbench/dialogs/workbench_dialog_access.h"
#include "invoicing/screens/workbench/frmFaturamento.h"

namespace invoicing {

void frmFaturamento::cmdSerie_Click() {
  workbench::Alterar_Serie(WorkbenchDialogAccess::series(*this));
}

}  // namespace invoicing
