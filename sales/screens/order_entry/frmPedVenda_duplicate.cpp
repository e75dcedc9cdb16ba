// Duplicating the document shown into a new one of the same type, not saved: the same
// customer, header and lines, under the user's branch and its next number; the lines lose
// their stored keys and what was converted or invoiced of them.
#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

using namespace order_entry::cells;

void frmPedVenda::cmdDuplicar_Click() {
  if (Voq_Proc::ShowTaskDialog(&tskDialog, "Duplicar Documento",
                               "Confirma a duplicação do documento?", "", kTitle,
                               Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                               Voq_Proc::kTaskIconWarning, 0) != Voq_Proc::kTaskYes)
    return;
  if (vb::UCase(Session().Database) == "FORNAVIUM") {
    txtDespAcess.SetText("0");
    CalculaTotais(true);
  }
  const std::string movement = movement_key();
  txtCodigo.SetText("");
  panCodigo.SetCaption("");
  mod_Shared::FillBranchCombo(cboFilial);
  cboFilial_Click();
  VoqNew();
  SetCurrentKey("");
  perCustomer.SetEnabled(true);
  bLoading = true;
  for (int i = 0; i < cboTipoMovimento.ListCount(); ++i) {
    if (cboTipoMovimento.ItemKey(i) == movement) {
      cboTipoMovimento.SetListIndex(i);
      break;
    }
  }
  bLoading = false;
  for (ui::ReportRecord* r : item_rows_in_order()) {
    set_cell(*r, item_col::ItemKey, std::string());
    set_cell(*r, item_col::Convertido, 0.0, "###,###,##0.000");
  }
  rptItens.Populate();
  lvwHistory.ClearItems();
  dtpEmissao.SetValue(Marn_Generic::GetServerDate());
  bHeaderChange = true;
  cmdDuplicar.SetEnabled(false);
  cmdCRM.SetEnabled(false);
}

}  // namespace sales
