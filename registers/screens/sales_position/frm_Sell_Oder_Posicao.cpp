/*
 * Fills the list of order positions, selects the current one and, on confirmation, turns the
 * chosen entry's key into the padded id the caller reads. Both buttons only hide the form, so the
 * answer can still be read afterwards.
 */
#include "registers/screens/sales_position/frm_Sell_Oder_Posicao.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "registers/sales_position/order_position_list_store.h"

namespace registers {

frm_Sell_Oder_Posicao::frm_Sell_Oder_Posicao() : ui::Form("frm_Sell_Oder_Posicao") {
  SetCaption(" Posição do Pedido de Venda");
  txtMemo.SetMultiLine(true);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  ui::Placement form(*this);
  form.field("Posição:", cboPosition).field("Observações:", txtMemo).buttons({cmdOk, cmdCancelar});
}

void frm_Sell_Oder_Posicao::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sucess_ = false;
  poped_selected_.clear();
}

void frm_Sell_Oder_Posicao::ShowPosition() {
  cboPosition.Clear();
  ui::add_keyed(cboPosition, kUnclassified, "");
  // Entry 0 is the unclassified one, so a current id that is not listed falls back to it.
  int current = 0;
  for (const OrderPosition& p : load_order_positions()) {
    const int index = ui::add_keyed(cboPosition, p.code + " - " + p.description, p.id);
    if (p.id == poped_atual_) current = index;
  }
  cboPosition.SetListIndex(current);
}

void frm_Sell_Oder_Posicao::cmdOk_Click() {
  const std::string id = ui::selected_key(cboPosition);
  // "12" gets three spaces in front; five characters or more stay whole, and an empty key stays
  // empty instead of becoming five spaces.
  poped_selected_ = id.empty() ? id : std::string(id.size() < 5 ? 5 - id.size() : 0, ' ') + id;
  sucess_ = true;
  Hide();
}

void frm_Sell_Oder_Posicao::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace registers
