/*
 * Fills a combo with a no-type entry followed by the registered order types, and turns the
 * selection into a key. Form_Load resets the key and selects the first entry, so a current type
 * has to be set with SetSopo_Pkey after loading. Confirming replaces the key with that of the
 * selected entry.
 */
#include "sales/screens/order_dialogs/frm_Sell_Order_Type.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "sales/order_dialogs/order_dialogs_store.h"

namespace sales {

frm_Sell_Order_Type::frm_Sell_Order_Type() : ui::Form("frm_Sell_Order_Type") {
  SetCaption(" Tipo de Pedido");
  panMessage.SetCaption("Defina o Tipo de Pedido para o Pedido Selecionado");
  ui::Placement(*this).wide(panMessage).wide(fraTipo).buttons({cmdOk, cmdCancelar});
  ui::Placement(fraTipo).field(cboTipoPedido);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frm_Sell_Order_Type::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboTipoPedido.AddItem("<SEM TIPO DEFINIDO>");
  cboTipoPedido.SetListIndex(0);
  for (const order_dialogs::OrderType& t : order_dialogs::order_types()) {
    cboTipoPedido.AddItem(t.text);
    cboTipoPedido.SetItemKey(cboTipoPedido.NewIndex(), t.key);
  }
  success_ = false;
  key_.clear();
}

void frm_Sell_Order_Type::SetSopo_Pkey(std::string key) {
  key_ = std::move(key);
  // Entry 0 is the no-type entry and was given no key, so the search stops at 1.
  for (int i = cboTipoPedido.ListCount() - 1; i >= 1; --i)
    if (cboTipoPedido.ItemKey(i) == key_) {
      cboTipoPedido.SetListIndex(i);
      return;
    }
}

void frm_Sell_Order_Type::cmdOk_Click() {
  const int i = cboTipoPedido.ListIndex();
  key_ = i <= 0 ? std::string() : cboTipoPedido.ItemKey(i);
  success_ = true;
  Hide();
}

// The key stays as it was, so a caller has to check Sucess before using it.
void frm_Sell_Order_Type::cmdCancelar_Click() {
  success_ = false;
  Hide();
}

}  // namespace sales
