// New purchase orders filled from other documents: the requisitions marked in the requisition
// console become the items, served and bound to their requisitions, with the cost-centre shares
// the requisitions weigh; the items of a sales order become the items bought for it.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/requisitions/requisition_store.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"

namespace purchasing {

namespace rs = requisition_store;

namespace {

// Converts a figure from the stores with the same SqlNumberValue call, second argument 2, that the
// grid applies to numbers typed into its cells, and hands it on as fixed-point Currency.
vb::Currency two(double value) {
  return vb::Currency::from_double(Marn_Generic::SqlNumberValue(vb::Variant(value), 2));
}

}  // namespace

// The mode is set before VoqNew starts the document, and the items go in after it. Colouring and
// totals run once at the end rather than per item, because both walk the whole grid.
void frmProduct_Request::Requisicao_To_Buy_Order(const std::vector<std::string>& keys) {
  SetDocument_Change(true);
  SetDocument_Mode(kPurchaseOrder);
  VoqNew();
  db::Connection& conn = Session().Connection();
  const bool ruvo = Session().CustomizationId == "RUVO";
  for (const rs::OrderLine& l : rs::order_lines(conn, keys)) {
    Cls_Buy_Order_Iten item;
    item.buoi_prod_fkey = l.product;
    item.buoi_qty = two(l.quantity.to_double());
    item.buoi_unit_pric = two(l.last_price);
    item.buoi_tax2_valu = two(l.last_ipi);
    item.buoi_tax1_rate = two(l.last_icms);
    item.buoi_tax1_redu = two(l.last_reduction);
    // A line without an expected date is due today by the server's date, so the item has a real
    // delivery date either way.
    item.buoi_deli_date = l.expected ? *l.expected : Marn_Generic::GetServerDate();
    // This field is text, unlike the other three delivery fields, which hold the date itself.
    item.buoi_orig_deli_date = vb::Format(vb::Variant(item.buoi_deli_date), "dd/MM/yyyy");
    item.buoi_data_entrega_forn = item.buoi_deli_date;
    item.buoi_data_entrega_orig_forn = item.buoi_deli_date;
    item.buoi_peso_liquido_unitario = two(l.weight);
    item.buoi_type = "E";
    item.buoi_sell_code = ruvo ? l.user_alias : std::string();
    item.buoi_memo = l.memo;
    // A line without a project leaves the item's project field at its default instead of writing
    // an empty text over it.
    if (!l.project.empty()) item.buoi_proj_id = l.project;
    // Carries the requisition's key along with the item. In the grid, a row whose Requisicao cell
    // is filled refuses a change of quantity.
    item.Vincular_na_Requisicao = l.key;
    Adiciona_Item_Grid(item);
  }
  const std::vector<rs::OrderShare> shares = rs::order_shares(conn, keys);
  // Without shares the cost-centre list stays as VoqNew left it; with shares the list is replaced
  // as a whole.
  if (!shares.empty()) {
    cboAccount.Clear();
    vb::Currency sum;
    for (size_t i = 0; i < shares.size(); ++i) {
      const rs::OrderShare& s = shares[i];
      // Three shares of 33.33 add up to 99.99, so the third becomes 100 - 66.66 = 33.34. A single
      // share of 40 becomes 100 by the same rule. A sum above 100 is left as it is.
      vb::Currency percent = s.percent;
      // The last share takes up what the rounding left short of 100 %.
      if (i + 1 == shares.size() && sum + percent < vb::Currency::from_units(100))
        percent = vb::Currency::from_units(100) - sum;
      sum += percent;
      mod_Shared::AccountShare line;
      line.description = s.classification.empty() ? s.desc : s.classification + " - " + s.desc;
      line.percentage = percent.to_double();
      line.key = s.account;
      cboAccount.AddItem(mod_Shared::account_share_line(line));
    }
    // Index 0 exists here, since the block runs with at least one share.
    cboAccount.SetListIndex(0);
  }
  Formata_Grid_Itens(false);
  CalculaTotal();
}

// Sets the branch and its default cost centre first, then starts the order and adds one item per
// sales order item returned by the store. The supplier's discount is read once, before the loop,
// and serves the items that have none of their own.
void frmProduct_Request::PedidoVenda_To_Buy_Order(const std::vector<std::string>& items,
                                                  const std::string& dist_pkey,
                                                  const std::string& branch,
                                                  const std::string& vivi_pkey) {
  db::Connection& conn = Session().Connection();
  SetDocument_Change(true);
  sPedidoVenda = vivi_pkey;
  // The codes are compared after trimming the branch passed in. Without a match the combo keeps
  // its selection.
  for (int i = 0; i < cboFilial.ListCount(); ++i)
    if (mod_Shared::BranchCodeOf(cboFilial, i) == vb::Trim(branch)) {
      cboFilial.SetListIndex(i);
      break;
    }
  cboFilial.SetEnabled(false);
  cboAccount.Clear();
  // The default cost centre is looked up by branch_code(), so this comes after the branch has been
  // picked. When no line comes back, the list stays cleared.
  finance::Cls_FinanceMoviment finance(conn);
  std::string account;
  const std::string line = finance.Pegar_Centro_Custo_Padrao_Combo(branch_code(), account);
  if (!line.empty()) {
    cboAccount.AddItem(line);
    cboAccount.SetListIndex(0);
  }
  SetDocument_Mode(kPurchaseOrder);
  VoqNew();
  // The key is a two-character prefix followed by the code the supplier field works with;
  // CalculaTotal puts CompanyCode in front again when it looks up the freight percentage. A key of
  // two characters or fewer has no code, and the field is left alone.
  if (dist_pkey.size() > 2) set_lookup_code(perFornecedor, dist_pkey.substr(2));
  const bool quenda = Session().DatabaseUpper() == "QUENDA_CAMBUI";
  if (quenda) quenda_sell_order_header(vivi_pkey, dist_pkey);
  const double supplier_default = buy_orders::entry::supplier_discount(conn, dist_pkey);
  for (const buy_orders::entry::SellItemToBuy& s :
       buy_orders::entry::sell_items_to_buy(conn, items)) {
    // Zero stands for "no discount of its own": outside QUENDA_CAMBUI it is the starting value,
    // and there it also covers a product whose extension discount is 0. In both cases the
    // supplier's discount takes over.
    double discount =
        quenda ? two(buy_orders::entry::product_extension_discount(conn, s.product)).to_double()
               : 0.0;
    if (discount == 0) discount = supplier_default;
    Cls_Buy_Order_Iten item;
    item.buoi_prod_fkey = s.product;
    item.buoi_qty = two(s.qty);
    item.buoi_unit_pric = two(s.price);
    item.buoi_disc_valu = vb::Currency::from_double(discount);
    // The discount is a percentage: a price of 200.00 at 15 gives 200 * (1 - 0.15) = 170.00.
    item.buoi_unit_pric_final =
        vb::Currency::from_double(item.buoi_unit_pric.to_double() * (1 - discount / 100));
    // The sales item's own IPI counts only in QUENDA_CAMBUI and only when above zero; otherwise
    // the item gets the form's dIPI_Padrao.
    item.buoi_tax2_valu =
        quenda && two(s.ipi) > vb::Currency() ? two(s.ipi) : vb::Currency::from_double(dIPI_Padrao);
    item.buoi_tax1_rate = two(s.icms);
    // The ICMS base is reduced in full only for an item without ICMS.
    item.buoi_tax1_redu = vb::Currency::from_units(two(s.icms) > vb::Currency() ? 0 : 100);
    // A date picked on the form wins over the sales item's own delivery date. Without one,
    // QUENDA_CAMBUI asks for the goods ten days ahead of the sale's delivery, so the 20th becomes
    // the 10th. With neither date the item gets the kBuyOrderNoDate marker.
    const std::optional<vb::DateTime> picked = dtpEntregaItem.Value();
    item.buoi_deli_date = picked       ? *picked
                          : s.delivery ? (quenda ? vb::DateAdd("d", -10, *s.delivery) : *s.delivery)
                                       : kBuyOrderNoDate;
    // The marker is turned into an empty text here, so that it does not show up as if it were a
    // delivery date.
    item.buoi_orig_deli_date = item.buoi_deli_date == kBuyOrderNoDate
                                   ? std::string()
                                   : vb::Format(vb::Variant(item.buoi_deli_date), "dd/MM/yyyy");
    item.buoi_data_entrega_forn = item.buoi_deli_date;
    item.buoi_data_entrega_orig_forn = item.buoi_deli_date;
    item.buoi_peso_liquido_unitario = two(s.weight);
    item.buoi_type = "E";
    item.buoi_sell_code = s.order_number;
    // The key ties the item to the exact sales order item, while the order number above is the
    // readable reference.
    item.buoi_seli_fkey = s.key;
    Adiciona_Item_Grid(item);
  }
  Formata_Grid_Itens(false);
  CalculaTotal();
}

namespace {

// An item at the prices and rates of a supplier quotation, delivered after its lead time.
Cls_Buy_Order_Iten quotation_item(const buy_orders::entry::QuotationToBuy& q) {
  Cls_Buy_Order_Iten item;
  item.buoi_prod_fkey = q.product;
  item.buoi_qty = two(q.qty);
  item.buoi_unit_pric = two(q.price);
  item.buoi_tax2_valu = two(q.ipi);
  item.buoi_tax1_rate = two(q.icms);
  item.buoi_tax1_redu = vb::Currency::from_units(q.icms > 0 ? 0 : 100);
  // The cast drops a fraction of a day: a lead time of 7.5 days counts as 7 from now.
  item.buoi_deli_date = vb::DateAdd("d", static_cast<long>(q.lead_days), vb::Now());
  item.buoi_orig_deli_date = vb::Format(vb::Variant(item.buoi_deli_date), "dd/MM/yyyy");
  item.buoi_data_entrega_forn = item.buoi_deli_date;
  item.buoi_data_entrega_orig_forn = item.buoi_deli_date;
  item.buoi_peso_liquido_unitario = two(q.weight);
  item.buoi_type = "E";
  // Keeps the quotation's id with the item, so that the order item can be traced to the quotation
  // it serves.
  item.buoi_proq_id_atendido = q.id;
  return item;
}

}  // namespace

void frmProduct_Request::Cotacao_To_Buy_Order(const std::vector<std::string>& keys) {
  quotations_to_document(keys, kPurchaseOrder);
}

void frmProduct_Request::Cotacao_To_SC(const std::vector<std::string>& keys) {
  quotations_to_document(keys, kQuotationRequest);
}

// Shared by both quotation conversions, which differ only in the document mode they pass. The mode
// has to be set before VoqNew, as in the other conversions.
void frmProduct_Request::quotations_to_document(const std::vector<std::string>& keys, int mode) {
  SetDocument_Change(true);
  SetDocument_Mode(mode);
  VoqNew();
  const auto quotations = buy_orders::entry::quotations_to_buy(Session().Connection(), keys);
  // The supplier is filled in and locked only when the first quotation returned is also the first
  // one asked for. The std::min keeps substr within bounds when the supplier key is shorter than
  // its two-character prefix.
  if (!quotations.empty() && !keys.empty() && quotations.front().key == keys.front()) {
    set_lookup_code(perFornecedor, quotations.front().supplier.substr(
                                       std::min<size_t>(2, quotations.front().supplier.size())));
    perFornecedor.SetEnabled(false);
  }
  for (const buy_orders::entry::QuotationToBuy& q : quotations) {
    Cls_Buy_Order_Iten item = quotation_item(q);
    Adiciona_Item_Grid(item);
  }
  Formata_Grid_Itens(false);
  CalculaTotal();
}

// Builds an order for one branch from a list of needed quantities. Price, rates and weight come
// from the product record, the quantity from the need itself.
void frmProduct_Request::Necessidade_To_Buy_Order(
    const std::vector<Cls_Buy_Order_Necessidade>& needs, const std::string& branch) {
  SetDocument_Change(true);
  for (int i = 0; i < cboFilial.ListCount(); ++i)
    if (mod_Shared::BranchCodeOf(cboFilial, i) == vb::Trim(branch)) {
      cboFilial.SetListIndex(i);
      break;
    }
  cboFilial.SetEnabled(false);
  SetDocument_Mode(kPurchaseOrder);
  VoqNew();
  db::Connection& conn = Session().Connection();
  for (const Cls_Buy_Order_Necessidade& need : needs) {
    const auto p = buy_orders::entry::product_to_buy(conn, need.Prod_Pkey);
    // A need whose product is not found is skipped without a message, so the order can end up with
    // fewer items than needs.
    if (!p) continue;
    Cls_Buy_Order_Iten item;
    item.buoi_prod_fkey = p->key;
    item.buoi_qty = vb::Currency::from_double(need.Quandiade);
    item.buoi_unit_pric = two(p->price);
    item.buoi_tax2_valu = two(p->ipi);
    item.buoi_tax1_rate = two(p->icms);
    // The ICMS base is reduced in full only for a product without ICMS.
    item.buoi_tax1_redu = vb::Currency::from_units(p->icms > 0 ? 0 : 100);
    item.buoi_deli_date = vb::Now();
    item.buoi_peso_liquido_unitario = two(p->weight);
    item.buoi_type = "E";
    Adiciona_Item_Grid(item);
  }
  Formata_Grid_Itens(false);
  CalculaTotal();
}

// Takes over the rows of a quotation request instead of building new items: the request is loaded
// into the form under its own key, VoqNew turns the form to a new document, and the rows still in
// the grid are then adapted. This relies on VoqNew keeping the rows.
void frmProduct_Request::SC_To_Buy_Order(const std::string& qudi_pkey) {
  namespace c = request_col;
  SetDocument_Change(true);
  SetDocument_Mode(kPurchaseOrder);
  current_key_ = qudi_pkey;
  Carrega_Solicitacao();
  // The request's number is read before VoqNew, while the field still belongs to the loaded
  // request; the rows need it below as their reference.
  const std::string number = vb::Trim(txtDocu_Numb.Text());
  VoqNew();
  Formata_Grid_Itens();
  for (int r = 0; r < rptItens.Records().Count(); ++r) {
    ui::ReportRecord& rec = rptItens.Records().Record(r);
    // Value and caption are separate in a report cell, so both are written; otherwise the screen
    // could show something other than what is stored.
    rec.Item(c::SCAtendida).SetValue(vb::Variant(number));
    rec.Item(c::SCAtendida).SetCaption(number);
    // The new order starts with nothing received, whatever the request's rows held in this column.
    rec.Item(c::Recebido).SetValue(vb::Variant(0.0));
    rec.Item(c::Recebido).SetCaption(vb::Format(vb::Variant(0.0), "#,##0.000"));
    rec.Item(c::QuotItem).SetValue(vb::Variant(std::string()));
    rec.Item(c::QuotItem).SetCaption("");
    // The original and supplier dates start equal to the row's delivery date, as they do for items
    // added by the other conversions that fill them.
    for (int col : {c::EntregaOriginal, c::EntregaForn, c::EntregaFornOriginal}) {
      rec.Item(col).SetValue(rec.Item(c::Entrega).Value());
      rec.Item(col).SetCaption(rec.Item(c::Entrega).Caption());
    }
  }
  rptItens.Populate();
}

// The installation "QUENDA_CAMBUI" takes more of the sales order into its purchase order: the
// seller and customer as the reference, the purchase movement of the order's movement, both
// memos, the billing branch chosen for the supplier and the order type of special orders.
void frmProduct_Request::quenda_sell_order_header(const std::string& vivi_pkey,
                                                  const std::string& dist_pkey) {
  db::Connection& conn = Session().Connection();
  const buy_orders::entry::SellOrderFacts f =
      buy_orders::entry::sell_order_facts(conn, vivi_pkey, dist_pkey);
  txtReferente.SetText(f.reference);
  // Pairs of sales movement and the purchase movement that replaces it. The loop below does not
  // stop at a match, so a purchase code must not also appear as a sales code, or it would be
  // translated twice. A movement outside the table is kept.
  static constexpr std::pair<const char*, const char*> kMovements[] = {
      {"010057", "010073"}, {"010001", "010003"}, {"010056", "010074"}, {"010062", "010075"},
      {"010093", "010071"}, {"010094", "010076"}, {"010100", "010101"}};
  std::string movement = f.movement;
  for (const auto& [sale, purchase] : kMovements)
    if (movement == sale) movement = purchase;
  // A combo line starts with the four-character code without its "01" prefix: a line beginning
  // "0073" is compared as "010073".
  for (int i = 0; i < cboMoty.ListCount(); ++i)
    if (vb::UCase("01" + vb::Left(cboMoty.List(i), 4)) == vb::UCase(movement)) {
      cboMoty.SetListIndex(i);
      break;
    }
  const std::string supplier_memo = buy_orders::entry::supplier_order_memo(conn, dist_pkey);
  // With both memos the supplier's comes first and the order's follows on a new line; with one,
  // that one is used alone. With neither, the memo field is not touched.
  if (!supplier_memo.empty() && !f.memo.empty())
    txtMemo.SetText(supplier_memo + "\r\n" + f.memo);
  else if (!supplier_memo.empty() || !f.memo.empty())
    txtMemo.SetText(supplier_memo.empty() ? f.memo : supplier_memo);
  if (!f.billing_branch.empty()) {
    // The click handler is called directly after the box is ticked and before the search, so that
    // its effects on the form come before the billing branch is chosen and cannot undo the choice.
    chkFaturamento_Filial.SetValue(1);
    chkFaturamento_Filial_Click();
    for (int i = 0; i < cboFilial_Faturamento.ListCount(); ++i)
      if (mod_Shared::BranchCodeOf(cboFilial_Faturamento, i) == f.billing_branch) {
        cboFilial_Faturamento.SetListIndex(i);
        break;
      }
  }
  if (f.special) {
    // The first entry is the fallback; the loop replaces it when the list has an entry with key 3,
    // the type used for special orders.
    cboTipoPedido.SetListIndex(0);
    for (int i = 0; i < cboTipoPedido.ListCount(); ++i)
      if (vb::Trim(ui::key_of(cboTipoPedido, i)) == "3") {
        cboTipoPedido.SetListIndex(i);
        break;
      }
  }
}

}  // namespace purchasing
