/*
 * Opens the purchase-order form for three starts: an empty order, an order prepared by other code,
 * and an order built from requisitions. The registered command reaches the first; the other two
 * return whether the user saved. Each run unloads the form before and after the modal call, so
 * nothing entered in one order shows up in the next.
 */
#include "purchasing/buy_orders/buy_order_entry_commands.h"

#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "purchasing/buy_orders/frmProduct_Request.h"

namespace purchasing {

namespace {

void open_new_order() {
  Forms().unload<frmProduct_Request>();
  frmProduct_Request& form = Forms().get<frmProduct_Request>();
  form.Load();
  form.VoqNew();
  form.ShowModal();
  Forms().unload<frmProduct_Request>();
}

}  // namespace

void add_buy_order_entry_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Compras_Pedido_Novo", [] { open_new_order(); });
}

bool open_prepared_order(Cls_Buy_Order& order) {
  Forms().unload<frmProduct_Request>();
  frmProduct_Request& form = Forms().get<frmProduct_Request>();
  form.SetDocument_Change(true);
  form.Load();
  form.SetDocument_Mode(frmProduct_Request::kPurchaseOrder);
  // The first branch whose code matches is selected; an order without a branch leaves the form's
  // own selection.
  for (int i = 0; i < form.cboFilial.ListCount(); ++i)
    if (!order.Filial().empty() && mod_Shared::BranchCodeOf(form.cboFilial, i) == order.Filial()) {
      form.cboFilial.SetListIndex(i);
      break;
    }
  form.VoqNew();
  for (const BuyOrderItem& item : order.items()) form.Adiciona_Item_Grid(*item);
  form.CalculaTotal();
  form.ShowModal();
  // Success and key are read before the unload, which discards the form holding them.
  const bool saved = form.Success && !form.CurrentKey().empty();
  if (saved) order.Pkey = form.CurrentKey();
  Forms().unload<frmProduct_Request>();
  return saved;
}

bool open_order_from_requisitions(const std::vector<std::string>& keys) {
  Forms().unload<frmProduct_Request>();
  frmProduct_Request& form = Forms().get<frmProduct_Request>();
  form.Load();
  form.Requisicao_To_Buy_Order(keys);
  form.ShowModal();
  const bool saved = form.Success && !form.CurrentKey().empty();
  Forms().unload<frmProduct_Request>();
  return saved;
}

}  // namespace purchasing
