/*
 * Edits the delivery date and customer order number of one order line. The caller sets the key and
 * both starting values before showing the dialog; the setters fill the fields and keep a copy to
 * compare with. Saving writes to the store when either value differs, then hides the form with its
 * fields still readable.
 */
#include "sales/screens/deliveries/frmDataEntrega.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "sales/deliveries/delivery_schedule_store.h"

namespace sales {

frmDataEntrega::frmDataEntrega() : ui::Form("frmDataEntrega") {
  SetCaption("Data de Entrega e Pedido Cliente");
  txtPedidoCliente.SetMaxLength(20);
  ui::Placement(*this)
      .field("Entrega:", dtpData)
      .field("Pedido do Cliente:", txtPedidoCliente)
      .buttons({cmdSalvar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
}

void frmDataEntrega::Form_Load() { Voq_Proc::CenterForm(*this); }

// Cancels the window's own close command alone; an Unload made by the caller still goes through.
void frmDataEntrega::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode == ui::vbFormControlMenu) Cancel = 1;
}

void frmDataEntrega::SetDataEntrega(const vb::DateTime& date) {
  date_ = date;
  dtpData.SetValue(date);
}

void frmDataEntrega::SetPedidoCliente(const std::string& number) {
  number_ = number;
  txtPedidoCliente.SetText(number);
}

void frmDataEntrega::cmdSalvar_Click() {
  const vb::DateTime date = dtpData.Date();
  // Compared as typed: blanks added around the number count as a change (the stored text is
  // trimmed).
  if (date != date_ || txtPedidoCliente.Text() != number_) {
    try {
      deliveries::save_delivery(key_, date, txtPedidoCliente.Text());
    } catch (const std::exception&) {
      // The dialog stays open on the values typed.
      Marn_Generic::HandleError(true, false, "frmDataEntrega.cmdSalvar_Click()");
      return;
    }
  }
  // Reached after a successful write and also when nothing changed, in which case the store is not
  // touched.
  Hide();
}

}  // namespace sales
