// Service orders billed through a new budget or sales order: the customer, the seller and the
// billable items of the chosen orders fill the document. The orders' stock reservations are
// released only when the document is saved, so leaving the form without saving keeps them.
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/dialogs/entry_messages.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/order_entry/store/import_store.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Balcao_Add_OS.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

namespace {

using entry_messages::warn;

}  // namespace

// Service orders can only be brought into a document that has no key yet; on a saved one the
// button just disables itself.
void frmPedVenda::cmdFechar_OS_Novo_Click() {
  if (!CurrentKey().empty()) {
    cmdFechar_OS_Novo.SetEnabled(false);
    return;
  }
  frmPedVenda_Balcao_Add_OS picker;
  picker.Filial = site_code();
  picker.ShowModal();
  if (!picker.Success()) return;
  const std::vector<std::string> keys = picker.Oser_Pkey();
  if (Marn_Generic::GetSetting("ERP_FL_PV_CLOSE_OS_CONF", nullptr, site_code()) == "1") {
    // With the branch's setting on, a missing conference service counts as a failed check. One
    // order that fails rejects the whole choice, before the grid is touched.
    const auto& conference = order_entry_services().service_order_conference;
    for (const std::string& k : keys) {
      if (!conference || !conference(k)) {
        warn(
            "Uma ou mais Ordens de Serviço não possuem apontamento de conferência, impedindo "
            "fechamento.");
        return;
      }
    }
  }
  Load_Items_From_OS(keys);
}

bool frmPedVenda::Pode_Alterar_Pedido(const std::string& order_key) {
  return !oe::order_invoiced_or_settled(order_key);
}

// Replaces the grid's lines with those of the given orders and returns true only once the rows are
// in.
bool frmPedVenda::Load_Items_From_OS(const std::vector<std::string>& keys) {
  rptItens.Records().DeleteAll();
  rptItens.Populate();
  CalculaTotais(true);
  colOS_Liberar.clear();
  if (keys.empty()) return false;
  // after_save links these orders to the saved sales order.
  colOS_Vinculadas = keys;
  std::string numbers;
  for (const std::string& k : keys) {
    if (!numbers.empty()) numbers += " | ";
    numbers += oe::service_order_header(k).number;
  }
  panObservacoes.SetCaption(
      (lTipoDocumento == 1 ? "Orçamento vinculado à OS N° " : "Pedido vinculado à OS N° ") +
      numbers);
  // A saved sales order already invoiced or settled takes no new lines.
  if (lTipoDocumento == 2 && !CurrentKey().empty() && !Pode_Alterar_Pedido(CurrentKey()))
    return false;
  const std::vector<oe::ServiceOrderItem> items = oe::billable_service_items(keys);
  if (items.empty()) {
    colOS_Vinculadas.clear();
    panObservacoes.SetCaption("");
    warn("Esta OS não possui itens a serem finalizados em pedido.");
    return false;
  }
  // Customer and seller come from the first order alone, even when several are billed together.
  const oe::ServiceOrderHeader first = oe::service_order_header(keys.front());
  // The code is the key without its first two characters, so "AB123" gives "123"; a key of two
  // characters or fewer gives an empty code. The lookup then fills in the rest from the code.
  perCustomer.SetCode(first.customer_key.size() > 2 ? first.customer_key.substr(2) : "");
  perCustomer.RaiseLookup(ui::kLookupCode);
  // An employee who is not a seller leaves the seller field as it was. Here the prefix cut off is
  // five characters long.
  if (!first.employee_key.empty() && oe::is_seller(first.employee_key)) {
    perSeller_1.SetCode(first.employee_key.size() > 5 ? first.employee_key.substr(5) : "");
    perSeller_1.RaiseLookup(ui::kLookupCode);
  }
  const int w = cboAlmoxarifado.ListIndex();
  for (const oe::ServiceOrderItem& i : items) {
    ItemLine l;
    l.code = i.code;
    l.description = i.desc;
    // A budget bills the planned quantity, a sales order the quantity done. With 5 planned and 3
    // done at 20.00, the line totals are 100.00 and 60.00.
    l.qty = lTipoDocumento == 1 ? i.qty_planned : i.qty_done;
    l.list_price = i.list_price;
    l.unit_price = i.unit_price;
    l.total = l.total_taxes = l.qty * l.unit_price;
    l.icms = i.icms;
    l.icms_base = i.icms_base;
    if (lTipoDocumento == 2) l.delivery_date = vb::Now();
    l.item_pc = "0";
    l.memo = i.memo;
    l.price_list = 1;
    l.product_key = i.product_key;
    // Without a chosen warehouse the line's key keeps its default.
    if (w >= 0) l.warehouse_key = cboAlmoxarifado.ItemKey(w);
    Add_Item_Row(l);
  }
  // Filled only after every row is added, so a load that stops earlier leaves no reservations for
  // the save to release.
  colOS_Liberar = keys;
  CalculaTotais(true);
  refresh_memo_texts();
  Get_Day_Description();
  return true;
}

// After the document's save: the billed orders' reservations are given back to the stock.
void frmPedVenda::release_service_order_reservations() {
  // The service is optional; without it nothing is released and the list is still emptied.
  const auto& clear = order_entry_services().clear_service_order_reservations;
  if (clear)
    for (const std::string& k : colOS_Liberar) clear(k);
  // Emptying the list keeps a second save from releasing the same orders again. If a release
  // throws, this is not reached and the next save retries them all.
  colOS_Liberar.clear();
}

}  // namespace sales
