// Tying the NF-e's items to the supplier's open purchase-order items, one item at a time or a
// whole order at once. Each order item serves one row of the grid, and a row whose quantity
// exceeds what the order item still waits for is told; the ties live in the grid until the
// import writes them into the staged items.
#include <set>

#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML_Vincular_PC.h"

namespace purchasing::xml_import {
namespace {

using Picker = frm_Fiscal_Document_In_XML_Vincular_PC;

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbExclamation + ui::vbOKOnly, core::kAppTitle);
}

std::string text(const ui::ReportRecord& r, int column) {
  return r.Item(column).Value().text_or_empty();
}

std::string quantity(double q) { return vb::Format(vb::Variant(q), "#,###,##0.00####"); }

}  // namespace

void frm_Fiscal_Document_In_XML::link_order_item(ui::ReportRecord& r, const std::string& order_key,
                                                 const std::string& item_key,
                                                 const std::string& sequence) {
  link_order_item(r, order_key, order_links::order(Session().Connection(), order_key), item_key,
                  sequence);
}

void frm_Fiscal_Document_In_XML::link_order_item(
    ui::ReportRecord& r, const std::string& order_key,
    const std::optional<order_links::OrderHeader>& order, const std::string& item_key,
    const std::string& sequence) {
  const std::string number = order ? order->number : std::string();
  const std::string moty = order ? order->moty_key : std::string();
  r.Item(col::nItemPed).SetValue(sequence);
  r.Item(col::xPed).SetValue(number);
  r.Item(col::buoi_Pkey).SetValue(item_key);
  r.Item(col::buyo_pkey).SetValue(order_key);
  r.Item(col::Tipo_Movimento).SetValue(moty);
  r.Item(col::Tipo_Movimento)
      .SetCaption(vb::Right(moty, 4) + " - " + (order ? order->moty_desc : std::string()));
  set_checked(r);
}

void frm_Fiscal_Document_In_XML::cmdVinvular_Item_Pedido_Click() {
  ui::ReportRecord* r = current_item();
  if (!r) return warn("Selecione o item a ser vinculado primeiro.");
  Forms().unload<Picker>();
  Picker& picker = Forms().get<Picker>();
  picker.Modo_Operacao = 1;
  picker.set_Dist_Pkey(dist_pkey_);
  picker.VoqLoad();
  picker.ShowModal();
  const bool chosen = picker.Success();
  const std::string order = picker.Buyo_Pkey(), item = picker.Buoi_Pkey();
  const std::string sequence = picker.nItemPed();
  const order_links::OpenItem* open = picker.chosen_item();
  const order_links::OpenItem listed = open ? *open : order_links::OpenItem{};
  Forms().unload<Picker>();
  if (!chosen) return;
  for (ui::ReportRecord* other : item_records())
    if (other != r && text(*other, col::buoi_Pkey) == item)
      return warn("O item " + sequence + " do pedido já está vinculado ao item " +
                  text(*other, col::Codigo_Forn) +
                  " da nota. Cada item do pedido recebe um só item da nota.");
  const double q = r->Item(col::Qtde).Value().to_double();
  if (q > listed.pending &&
      ui::MsgBox("A quantidade do item da nota (" + quantity(q) +
                     ") é maior que o saldo pendente do item do pedido (" +
                     quantity(listed.pending) + ").\r\nDeseja vincular assim mesmo?",
                 ui::vbQuestion + ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    return;
  if (const auto product = store::product(Session().Connection(), listed.product)) {
    r->Item(col::Codigo_Sistema).SetValue(product->code);
    r->Item(col::Descricao_Sistema).SetValue(product->description);
    r->Item(col::prod_pkey).SetValue(product->key);
  }
  link_order_item(*r, order, item, sequence);
  rptItens.Populate();
}

void frm_Fiscal_Document_In_XML::cmdVinvular_Pedido_Click() {
  Forms().unload<Picker>();
  Picker& picker = Forms().get<Picker>();
  picker.Modo_Operacao = 0;
  picker.set_Dist_Pkey(dist_pkey_);
  picker.VoqLoad();
  picker.ShowModal();
  const bool chosen = picker.Success();
  const std::string order = picker.Buyo_Pkey();
  // The items the picker listed for the chosen order, not read again.
  const std::vector<order_links::OpenItem> open = picker.listed_items();
  Forms().unload<Picker>();
  if (!chosen) return;
  // The order's number and movement type, read once for every row it links.
  const std::optional<order_links::OrderHeader> header =
      order_links::order(Session().Connection(), order);
  // Order items already tied to a row (an earlier link of this order) serve no other row.
  std::set<std::string> used;
  for (ui::ReportRecord* r : item_records()) used.insert(text(*r, col::buoi_Pkey));
  std::string exceeding;
  for (ui::ReportRecord* r : item_records()) {
    const std::string product = vb::Trim(text(*r, col::prod_pkey));
    if (product.empty()) continue;
    if (text(*r, col::buyo_pkey) == order && !text(*r, col::buoi_Pkey).empty()) continue;
    for (const order_links::OpenItem& i : open) {
      if (i.product != product || used.count(i.key)) continue;
      used.insert(i.key);
      link_order_item(*r, order, header, i.key, i.sequence);
      const double q = r->Item(col::Qtde).Value().to_double();
      if (q > i.pending)
        exceeding += "\r\n" + text(*r, col::Codigo_Forn) + ": " + quantity(q) + " (pendente " +
                     quantity(i.pending) + ")";
      break;
    }
  }
  rptItens.Populate();
  if (!exceeding.empty())
    warn("Os itens abaixo foram vinculados com quantidade maior que o saldo pendente do pedido:" +
         exceeding);
}

}  // namespace purchasing::xml_import
