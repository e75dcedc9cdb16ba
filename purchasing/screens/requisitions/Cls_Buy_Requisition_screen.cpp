#include "purchasing/screens/requisitions/Cls_Buy_Requisition_screen.h"

#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "purchasing/screens/requisitions/frm_Fiscal_Document_In_Requisition.h"

namespace purchasing {

namespace {

// Lists the waiting requisitions with the balance to distribute, modally, and reads back the
// rows the user confirmed.
std::vector<RequisitionAssignment> ask_release(
    const std::string& product, vb::Currency balance,
    const std::vector<requisition_store::WaitingRequisition>& waiting) {
  frm_Fiscal_Document_In_Requisition dialog;
  dialog.Load();
  dialog.set_Prod_Pkey(product);
  dialog.set_Saldo(balance);
  for (const requisition_store::WaitingRequisition& r : waiting) dialog.add_requisition(r);
  dialog.ShowModal();
  std::vector<RequisitionAssignment> out;
  for (const auto& a : dialog.assignments()) out.push_back({a.requisition, a.quantity});
  if (dialog.loaded()) dialog.Unload();
  return out;
}

}  // namespace

void install_requisition_dialogs() { requisition_dialogs().release = ask_release; }

}  // namespace purchasing
