/*
 * Opens the order release dialogs on behalf of other screens. Each dialog built here lives for one
 * call: it gets its key, is shown modally and is unloaded afterwards if closing it has not done so
 * already. The dispatch dialog is reached through a hook instead, and the checking screen through
 * a menu command.
 */
#include "sales/screens/order_release/order_release_entries.h"

#include <memory>

#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_release/frmEdit_FatParcelas.h"
#include "sales/screens/order_release/frmSell_Order_Conf.h"
#include "sales/screens/order_release/frmSolicitacao_Detalhe.h"

namespace sales::order_release {

void show_order_read_only(const std::string& vivi_pkey) {
  auto order = std::make_unique<frmPedVenda>();
  {
    // The inner block ends the busy pointer before ShowModal, so the user does not work under it.
    ui::BusyPointer busy;
    order->SetTipoDocumento(2);
    order->Load();
    order->SetCurrentKey(vivi_pkey);
    order->SetUpdatable(false);
    order->VoqLoad(vivi_pkey, false);
  }
  order->ShowModal();
  if (order->loaded()) order->Unload();
}

void show_order_dispatch(const std::string& vivi_pkey) {
  const auto& dispatch = order_release_hooks().order_dispatch;
  // Calling an empty std::function would throw, so a hook that was not installed ends in a
  // message.
  if (!dispatch) {
    ui::MsgBox("As informações de despacho não estão disponíveis nesta versão.",
               ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
    return;
  }
  dispatch(vivi_pkey);
}

void show_release_request(long request_id) {
  frmSolicitacao_Detalhe dialog;
  dialog.Load();
  dialog.VoqLoad(request_id);
  dialog.ShowModal();
  if (dialog.loaded()) dialog.Unload();
}

void edit_installment_due_date(const std::string& seto_pkey, const vb::DateTime& due) {
  frmEdit_FatParcelas dialog;
  dialog.SetCurrentKey(seto_pkey);
  dialog.SetDataVencimento(due);
  dialog.ShowModal();
  if (dialog.loaded()) dialog.Unload();
}

void add_order_release_commands(shell::CommandRegistry& registry) {
  // The form is looked up when the command runs, so registering it touches no window.
  registry.add("CALL_Vendas_Conferencia", [] { Forms().get<frmSell_Order_Conf>().Show(); });
}

}  // namespace sales::order_release
