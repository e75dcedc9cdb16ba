/*
 * Opens the purchase order entry form for new, prepared, generated and stored documents. Each
 * opener unloads any earlier instance, loads and fills a new one, shows it modally and reads the
 * outcome before unloading it, because the form comes from a shared registry and would otherwise
 * bring its old state along. The outcome is taken from the form's `Success` flag and, for new
 * orders, its current key.
 */
#include "purchasing/screens/buy_orders/buy_order_entry_commands.h"

#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "finance/screens/finance_openers.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"

namespace purchasing {

namespace {

void open_new_document(int mode) {
  Forms().unload<frmProduct_Request>();
  frmProduct_Request& form = Forms().get<frmProduct_Request>();
  form.Load();
  // Set after Load, because Form_Load puts the form in purchase order mode; VoqNew then reserves a
  // number for the mode found here.
  form.SetDocument_Mode(mode);
  form.VoqNew();
  form.ShowModal();
  Forms().unload<frmProduct_Request>();
}

}  // namespace

void add_buy_order_entry_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Compras_Pedido_Novo",
               [] { open_new_document(frmProduct_Request::kPurchaseOrder); });
  registry.add("CALL_Compras_SC_Nova",
               [] { open_new_document(frmProduct_Request::kQuotationRequest); });
}

bool open_prepared_order(Cls_Buy_Order& order) {
  Forms().unload<frmProduct_Request>();
  frmProduct_Request& form = Forms().get<frmProduct_Request>();
  // May come before Load: Form_Load ends by applying this flag again.
  form.SetDocument_Change(true);
  form.Load();
  form.SetDocument_Mode(frmProduct_Request::kPurchaseOrder);
  // The branch has to be selected before VoqNew, which reserves the number for the selected
  // branch. An order without a branch, or with one not in the list, leaves the form's own choice.
  for (int i = 0; i < form.cboFilial.ListCount(); ++i)
    if (!order.Filial().empty() && mod_Shared::BranchCodeOf(form.cboFilial, i) == order.Filial()) {
      form.cboFilial.SetListIndex(i);
      break;
    }
  form.VoqNew();
  for (const BuyOrderItem& item : order.items()) form.Adiciona_Item_Grid(*item);
  form.CalculaTotal();
  form.ShowModal();
  // Read before the unload, which takes the form and its key with it.
  const bool saved = form.Success && !form.CurrentKey().empty();
  if (saved) order.Pkey = form.CurrentKey();
  Forms().unload<frmProduct_Request>();
  // That installation numbers the order after the service order ("PS" and its number).
  if (saved && Session().DatabaseUpper() == "QUENDA_CAMBUI" && !vb::Trim(order.Docu_numb).empty())
    buy_orders::entry::renumber_order(Session().Connection(), order.Pkey,
                                      vb::Trim(order.Docu_numb));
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

void open_orders_from_sell_order(const std::string& vivi_pkey) {
  const auto order = buy_orders::entry::sell_order_purchase(Session().Connection(), vivi_pkey);
  if (!order || order->groups.empty()) return;
  if (order->linked) {
    ui::MsgBox(
        "Este pedido de venda já possui itens vinculados a pedidos de compra, não sendo "
        "possível uma nova geração.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Confirma geração de Pedido de Compra baseado no Pedido de Venda selecionado?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // Counts saved orders, not groups: with three groups and the second closed unsaved, the
  // renumbered orders end in "/1" and "/2".
  int saved = 0;
  for (const buy_orders::entry::PurchaseGroup& group : order->groups) {
    // Each supplier group gets its own form; closing one without saving goes on to the next group.
    Forms().unload<frmProduct_Request>();
    frmProduct_Request& form = Forms().get<frmProduct_Request>();
    form.Load();
    form.PedidoVenda_To_Buy_Order(group.items, group.dist_key, order->site, vivi_pkey);
    form.ShowModal();
    const std::string key = form.Success ? form.CurrentKey() : std::string();
    Forms().unload<frmProduct_Request>();
    // That installation numbers the orders after the sales order: its number, "/" and 1, 2...
    if (!key.empty() && Session().DatabaseUpper() == "QUENDA_CAMBUI")
      buy_orders::entry::renumber_order(Session().Connection(), key,
                                        order->number + "/" + std::to_string(++saved));
  }
}

bool open_stored_order(const std::string& buyo_pkey, bool change) {
  Forms().unload<frmProduct_Request>();
  frmProduct_Request& form = Forms().get<frmProduct_Request>();
  {
    // The busy pointer covers the loading only; this block ends before the modal window opens.
    ui::BusyPointer busy;
    form.SetDocument_Change(change);
    form.Load();
    form.SetDocument_Mode(frmProduct_Request::kPurchaseOrder);
    form.SetCurrentKey(buyo_pkey);
    if (!form.VoqLoad()) {
      Forms().unload<frmProduct_Request>();
      return false;
    }
  }
  form.ShowModal();
  // A read-only view never reports a save. In change mode, closing an emptied order after
  // confirming its deletion counts as one too.
  const bool saved = change && form.Success;
  Forms().unload<frmProduct_Request>();
  return saved;
}

void install_buy_order_openers() {
  core::services::install(finance::cash_flow::buy_order_viewer(), &open_stored_order);
}

}  // namespace purchasing
