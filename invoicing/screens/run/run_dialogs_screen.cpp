/*
 * Supplies the functions through which the invoicing run asks for the billing branch and makes a
 * voucher, so the run itself needs no screen code.
 */
#include "invoicing/screens/run/run_dialogs_screen.h"

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "invoicing/run/run_dialogs.h"
#include "invoicing/screens/run/run_voucher.h"

namespace invoicing {
namespace {

// Returns the chosen entry's text, or nullopt when the dialog is not confirmed. A negative
// `selected` preselects nothing.
std::optional<std::string> ask_billing_branch(const std::vector<std::string>& entries,
                                              int selected) {
  frmGeneric_Combo dialog;
  for (const std::string& entry : entries) dialog.cboGeneric.AddItem(entry);
  if (selected >= 0) dialog.cboGeneric.SetListIndex(selected);
  dialog.SetCaption(" Filial de Faturamento");
  dialog.panMessage.SetCaption("Confirme a filial de ocorrência do faturamento:");
  dialog.ShowModal();
  // Both answers are copied out before Unload discards the form's state.
  const bool confirmed = dialog.Sucess();
  const std::string entry = dialog.cboGeneric.Text();
  dialog.Unload();
  if (!confirmed) return std::nullopt;
  return entry;
}

}  // namespace

void install_run_dialogs() {
  run_dialogs().billing_branch = &ask_billing_branch;
  run_dialogs().voucher = &make_voucher;
}

}  // namespace invoicing
