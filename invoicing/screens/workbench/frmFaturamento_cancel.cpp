// The workbench's cancellations and credit: its chosen rows and refreshes handed to the
// cancellation commands.
#include "invoicing/screens/workbench/dialogs/workbench_dialog_access.h"
#include "invoicing/screens/workbench/frmFaturamento.h"

namespace invoicing {

void frmFaturamento::COMMAND_Cancelar_Liberacao() {
  workbench::Cancelar_Liberacao(WorkbenchDialogAccess::cancel(*this));
}

void frmFaturamento::COMMAND_Cancelar_Liberacao_Solicitacao() {
  workbench::Cancelar_Liberacao_Solicitacao(WorkbenchDialogAccess::cancel(*this));
}

void frmFaturamento::COMMAND_Cancelar_NF(std::string& sFiou_Pkey, bool bAsk) {
  const workbench::CancelContext ctx = WorkbenchDialogAccess::cancel(*this);
  const bool from_grid = sFiou_Pkey.empty();
  if (from_grid) sFiou_Pkey = ctx.invoice_key;  // the key taken is left in the argument
  workbench::Cancelar_NF(ctx, from_grid ? std::string() : sFiou_Pkey, bAsk);
}

void frmFaturamento::COMMAND_Cancelar_NFe_Manual() {
  workbench::Cancelar_NFe_Manual(WorkbenchDialogAccess::cancel(*this));
}

void frmFaturamento::COMMAND_Credito() { workbench::Credito(WorkbenchDialogAccess::cancel(*this)); }

}  // namespace invoicing
