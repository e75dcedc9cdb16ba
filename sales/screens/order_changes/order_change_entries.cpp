// The sales flow screen's entries to the change of an order's balances and warehouse, and to
// its check list; the budget conversion's confirmation of a new order's delivery dates.
#include "sales/screens/budgets/budget_conversion.h"
#include "sales/screens/order_changes/frmPedVenda_AlterItens.h"
#include "sales/screens/order_changes/frmPedVenda_DataEntrega.h"
#include "sales/screens/order_changes/frmPedvenda_Almx.h"
#include "sales/screens/order_checks/frmPedVenda_Check.h"
#include "sales/screens/order_release/order_release_entries.h"

namespace sales::order_release {

void change_order_balances(const std::string& vivi_pkey) {
  // The right is checked before the screen is built, so a refused user sees only the message.
  if (!order_changes::may_change_balances()) return;
  frmPedVenda_AlterItens screen;
  screen.Load();
  screen.VoqLoad(vivi_pkey);
  screen.ShowModal();
  // The screen's own buttons may already have unloaded it, so it is unloaded here only if still
  // loaded.
  if (screen.loaded()) screen.Unload();
}

void change_order_warehouse(const std::string& vivi_pkey) {
  if (!order_changes::may_change_warehouse()) return;
  frmPedvenda_Almx dialog;
  // Load runs Form_Load, which fills the warehouse list; VoqLoad then brings in the order before
  // the modal loop starts.
  dialog.Load();
  dialog.VoqLoad(vivi_pkey);
  dialog.ShowModal();
  if (dialog.loaded()) dialog.Unload();
}

// Unlike the balance and warehouse entries, this one asks for no right.
void confirm_order_delivery_dates(const std::string& number, const std::string& vivi_pkey) {
  frmPedVenda_DataEntrega dialog;
  dialog.Load();
  dialog.VoqLoad(number, vivi_pkey);
  dialog.ShowModal();
  if (dialog.loaded()) dialog.Unload();
}

void install_delivery_date_confirmation() {
  budgets::ConversionServices& s = budgets::conversion_services();
  // The conversion knows only the order's key. The empty number makes the dialog look the items up
  // by that key. Until this function has run, the service is not set from here.
  s.delivery_dates = [](const std::string& key) { confirm_order_delivery_dates("", key); };
}

void open_check_list(const std::string& vivi_pkey) {
  frmPedVenda_Check dialog;
  dialog.Load();
  dialog.VoqLoad(vivi_pkey);
  dialog.ShowModal();
  if (dialog.loaded()) dialog.Unload();
}

}  // namespace sales::order_release
