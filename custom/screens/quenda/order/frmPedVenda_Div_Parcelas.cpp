/*
 * Asks for an installment count, a first due date and a recurrence, and stores nothing itself. The
 * constructor sets the numbers and wires the buttons, and loading fills the date. Saving or
 * cancelling records the outcome in success_ and then only hides the form, so the typed values
 * stay in its controls.
 */
#include "custom/screens/quenda/order/frmPedVenda_Div_Parcelas.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/dialogs/frmGeneric_Common.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "sales/order_entry/dialogs/entry_messages.h"

namespace custom {

frmPedVenda_Div_Parcelas::frmPedVenda_Div_Parcelas() : ui::Form("frmPedVenda_Div_Parcelas") {
  SetCaption("Divisão Automática");
  for (ui::NumericEdit* n : {&txtParcelas, &txtRecorrencia}) {
    n->SetAllowNegative(false);
    n->SetFormat("0");
  }
  // These defaults pass both checks in cmdSalvar_Click, so the dialog can be confirmed untouched.
  txtParcelas.SetValue(1);
  txtRecorrencia.SetValue(30);
  ui::Placement form(*this);
  form.field("Nº Parcelas:", txtParcelas);
  form.field("Primeiro Vencimento:", dtpVencimento);
  form.row().field("Recorrência:", txtRecorrencia).field(lblDias);
  form.buttons({cmdSalvar, cmdCancelar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdCancelar.SetCancel(true);
}

void frmPedVenda_Div_Parcelas::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Loading overwrites any date set earlier; the default is the server's day, not the
  // workstation's.
  dtpVencimento.SetValue(Marn_Generic::GetServerDate());
}

// Both numbers are whole counts from 1 on; the first failure alone is reported and the dialog
// stays open with what was typed.
void frmPedVenda_Div_Parcelas::cmdSalvar_Click() {
  const double count = Marn_Generic::SqlNumberValue(txtParcelas.Value(), 2);
  // The upper bound is inclusive: 0 is refused, kMaxNumber itself accepted.
  if (count < 1 || count > kMaxNumber) {
    sales::entry_messages::warn("Quantidade de parcelas inválida.");
    return;
  }
  const double every = Marn_Generic::SqlNumberValue(txtRecorrencia.Value(), 2);
  if (every < 1 || every > kMaxNumber) {
    sales::entry_messages::warn("Recorrência inválida.");
    return;
  }
  success_ = true;
  Hide();
}

void frmPedVenda_Div_Parcelas::cmdCancelar_Click() {
  success_ = false;
  Hide();
}

void frmPedVenda_Div_Parcelas::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Closing by the window's box counts as cancelling, so success_ ends false.
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdCancelar_Click();
}

}  // namespace custom
