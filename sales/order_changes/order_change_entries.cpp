// The sales flow screen's entry to the change of an order's balances.
#include "sales/order_changes/frmPedVenda_AlterItens.h"
#include "sales/order_release/order_release_entries.h"

namespace sales::order_release {

void change_order_balances(const std::string& vivi_pkey) {
  if (!order_changes::may_change_balances()) return;
  frmPedVenda_AlterItens screen;
  screen.Load();
  screen.VoqLoad(vivi_pkey);
  screen.ShowModal();
  if (screen.loaded()) screen.Unload();
}

}  // namespace sales::order_release
