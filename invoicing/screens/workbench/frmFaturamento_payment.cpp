// "&Redefinir Condição de Pagto" of the workbench: the chosen order handed to the redefinition
// of its payment terms.
#include "invoicing/screens/workbench/dialogs/workbench_dialog_access.h"
#include "invoicing/screens/workbench/frmFaturamento.h"

namespace invoicing {

void frmFaturamento::cmdRedefinirPagto_Click() {
  workbench::Redefinir_Pagamento(WorkbenchDialogAccess::payment(*this));
}

}  // namespace invoicing
