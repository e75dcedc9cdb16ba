/*
 * Opens the delivery, order type, branch order and return windows for callers that need not know
 * the form classes. The schedule is shown modeless from the shared form instances; the others are
 * created per call, shown modally and released on return. Where a dialog needs keys, it is loaded
 * first, given them, and then shown.
 */
#include "sales/screens/deliveries/delivery_entries.h"

#include <memory>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/branch_orders/frmGerar_PV_Interfilial.h"
#include "sales/screens/deliveries/frmPedidos_Entrega.h"
#include "sales/screens/order_dialogs/frmSebu_Vivi_Confirmacao.h"
#include "sales/screens/order_dialogs/frm_Sell_Order_Type.h"
#include "sales/screens/order_returns/frmPedVenda_Devolucao.h"
#include "shell/commands/command_registry.h"

namespace sales::deliveries {

void add_delivery_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Vendas_Entregas", [] { Forms().get<frmPedidos_Entrega>().Show(); });
}

void confirm_acceptance(const std::string& vivi_pkey, const std::string& sebu_pkey) {
  auto dialog = std::make_unique<frmSebu_Vivi_Confirmacao>();
  dialog->Load();
  dialog->VoqLoad(vivi_pkey, sebu_pkey);
  dialog->ShowModal();
  // The window may already have been unloaded while it was shown, so it is unloaded here just when
  // still loaded.
  if (dialog->loaded()) dialog->Unload();
}

std::optional<std::string> choose_order_type(const std::string& current) {
  auto dialog = std::make_unique<frm_Sell_Order_Type>();
  dialog->Load();
  dialog->SetSopo_Pkey(current);
  dialog->ShowModal();
  std::optional<std::string> chosen;
  // The choice is copied before Unload, while the dialog still holds it. An accepted empty key
  // stays distinct from a cancel, which returns nullopt.
  if (dialog->Sucess()) chosen = dialog->Sopo_Pkey();
  if (dialog->loaded()) dialog->Unload();
  return chosen;
}

void open_branch_orders() {
  auto screen = std::make_unique<frmGerar_PV_Interfilial>();
  screen->ShowModal();
  if (screen->loaded()) screen->Unload();
}

void open_order_return(const std::string& vivi_pkey) {
  auto dialog = std::make_unique<frmPedVenda_Devolucao>();
  dialog->Load();
  dialog->VoqLoad(vivi_pkey);
  dialog->ShowModal();
  if (dialog->loaded()) dialog->Unload();
}

}  // namespace sales::deliveries
