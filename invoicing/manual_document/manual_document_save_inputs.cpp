// The stand-alone window's own header fields as its save reads them, and its totals' rules.
#include "invoicing/manual_window/frmManual_Document_MDIFree.h"
#include "platform/vb/strings.h"

namespace invoicing::manual {

void install_standalone_save(frmManual_Document_MDIFree& w) {
  w.save_variant.standalone_totals = true;
  w.save_variant.read_inputs = [&w](SaveInputs& in) {
    in.has_freight_mode = true;
    in.freight_position = w.cboModalidade_Frete.ListIndex();
    in.customer_collects = w.chkClienteRetira.Value() != 0;
    in.customer_order = vb::Trim(w.txtPedido_Cliente.Text());
    in.our_order = vb::Trim(w.txtPedido_Nosso.Text());
    in.installment_memo = vb::Trim(w.txtDupl_Memo.Text());
    in.emission_type = w.emission_type();
  };
}

}  // namespace invoicing::manual
