// The sales flow screen's entries to the change of an order's balances and warehouse, and to
// its check list.
#include "sales/order_changes/frmPedVenda_AlterItens.h"
#include "sales/order_changes/frmPedvenda_Almx.h"
#include "sales/order_checks/frmPedVenda_Check.h"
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

void change_order_warehouse(const std::string& vivi_pkey) {
  if (!order_changes::may_change_warehouse()) return;
  frmPedvenda_Almx dialog;
  dialog.Load();
  dialog.VoqLoad(vivi_pkey);
  dialog.ShowModal();
  if (dialog.loaded()) dialog.Unload();
}

void open_check_list(const std::string& vivi_pkey) {
  frmPedVenda_Check dialog;
  dialog.Load();
  dialog.VoqLoad(vivi_pkey);
  dialog.ShowModal();
  if (dialog.loaded()) dialog.Unload();
}

}  // namespace sales::order_release
