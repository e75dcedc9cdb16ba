// The orders open for release (the first page of frmFaturamento), the order installments of
// the second page, the release-request grid and the details of the chosen row.
#include <algorithm>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "invoicing/screens/viewer/document_viewer.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace invoicing {

namespace store = workbench;

namespace {

constexpr const char* kUnavailable = "Este recurso ainda não está disponível nesta versão.";

// Gives the key of the chosen entry, or an empty string for the first entry (index 0) and for no
// selection (-1), so both mean that the field does not filter.
std::string filter_key(const ui::ComboBox& combo) {
  return combo.ListIndex() > 0 ? vb::Trim(ui::key_of(combo, combo.ListIndex())) : std::string();
}
// Makes keys written with and without braces comparable: "{12AB}" and "12AB" both become "12AB".
std::string without_braces(const std::string& key) {
  return vb::Replace(vb::Replace(key, "{", ""), "}", "");
}
std::string money(const vb::Currency& v, const char* format) {
  return vb::Format(db::Value(v), format);
}

}  // namespace

// Reads the filter controls of the first page into one value without changing them.
// Carregar_Pedidos calls it inside its try block, so an exception from here ends in the same error
// dialog as a failed query.
store::OrderFilter frmFaturamento::Montar_Filtro_Pedidos() const {
  store::OrderFilter f;
  f.site =
      cboFilialLiberar.ListIndex() > 0 ? mod_Shared::BranchCodeOf(cboFilialLiberar) : std::string();
  f.seller = filter_key(cboVendedor);
  f.from = dtpEmissaoInicio.Value();
  // The end date counts only together with a start date; without one, both stay unset whatever
  // dtpEmissaoFinal shows.
  if (f.from) f.to = dtpEmissaoFinal.Value();
  f.by_emission = optLiberacao_Emissao.Value();
  f.by_schedule = optLiberacao_Fat_Programado.Value();
  f.number = txtPedido.Text();
  if (perCustomer.Found() && !perCustomer.Key().empty()) f.customer = perCustomer.Key();
  f.moviment_type = filter_key(cboTipoMovimento);
  f.shipping_list = txtRomaneio.Text();
  // Index 1 is the fixed position 0, and higher entries carry their number as key. At index 0 or
  // with nothing chosen, f.position keeps its default.
  if (cboPosicao_Pedido.ListIndex() == 1) f.position = 0;
  if (cboPosicao_Pedido.ListIndex() > 1)
    f.position = std::stol(ui::key_of(cboPosicao_Pedido, cboPosicao_Pedido.ListIndex()));
  return f;
}

vb::Currency frmFaturamento::Calcular_Valor_Pendente(const std::string& sVivi_Pkey) {
  return store::pending_value(sVivi_Pkey);
}

// Works in two modes. With a key, that order's row is taken out and added again if the query still
// returns it; with a blank key, the whole list is refilled from the filter controls. In both modes
// the total is then rebuilt from every row in the list.
void frmFaturamento::Carregar_Pedidos(const std::string& vivi_pkey) {
  Marn_Generic::BusyWork busy("Carregando pedidos...");
  panMemo.SetCaption("");
  const bool one = !vb::Trim(vivi_pkey).empty();
  // Each pass is one attempt. A retry goes back to building the filter and clearing the list, so a
  // full load does not show the rows of the failed attempt twice.
  for (;;) {
    try {
      store::OrderFilter f;
      if (one) {
        f.only_order = vivi_pkey;
        const std::string key = without_braces(vivi_pkey);
        // List items count from 1. The loop stops right after the removal, because the rows behind
        // the removed one move up.
        for (int i = 1; i <= lvwEmpenho.ItemCount(); ++i) {
          if (without_braces(lvwEmpenho.Item(i).SubItems(8)) == key) {
            lvwEmpenho.RemoveItem(i);
            break;
          }
        }
      } else {
        f = Montar_Filtro_Pedidos();
        lvwEmpenho.ClearItems();
      }
      for (const store::OpenOrder& o : store::open_orders(f)) {
        ui::ListItem& item = lvwEmpenho.AddItem(-1, "", o.number);
        item.SetSubItems(1, vb::Format(db::Value(o.date.date_part()), "dd/mm/yyyy"));
        item.SetSubItems(2, o.customer);
        item.SetSubItems(3, money(o.pending, "Standard"));
        item.SetSubItems(4, vb::Format(db::Value(o.discount), "Standard"));
        item.SetSubItems(5, o.seller);
        item.SetSubItems(6, o.memo_interno);
        item.SetSubItems(7, o.memo_posicao);
        item.SetSubItems(8, o.key);
        // The tag keeps the pending value as a number, so the total below need not be parsed back
        // from the formatted text in column 3.
        item.SetTag(db::Value(o.pending));
      }
      break;
    } catch (const std::exception&) {
      const int answer = Marn_Generic::HandleError(true, true, "frmFaturamento.Carregar_Pedidos()");
      if (answer == Marn_Generic::kErrorRetry) continue;
      break;  // the list stays as far as it came; the program goes on
    }
  }
  vb::Currency total;
  // Each value as shown, to the cent.
  for (int i = 1; i <= lvwEmpenho.ItemCount(); ++i) {
    // A row whose filling broke off before its tag was set is passed over. The others are rounded
    // one by one, so the total matches the amounts on screen: two rows of 10.005 add up to 20.02,
    // not 20.01.
    const db::Value v = lvwEmpenho.Item(i).Tag();
    if (!v.is_empty())
      total += vb::round_by_rule(v.to_currency(), 2, vb::RoundingRule::HalfAwayFromZero);
  }
  panTotal.SetCaption(money(total, "Currency"));
}

// Shows the two memos of the row in brackets, as "[a] [b]". With the second one alone the text
// starts as " [b]", and the Trim removes the leading space.
void frmFaturamento::lvwEmpenho_Click() {
  ui::ListItem* item = lvwEmpenho.SelectedItem();
  if (item == nullptr) return;
  std::string text;
  if (!item->SubItems(6).empty()) text = "[" + item->SubItems(6) + "]";
  if (!item->SubItems(7).empty()) text += " [" + item->SubItems(7) + "]";
  panMemo.SetCaption(vb::Trim(text));
}

// A click on the column already sorted by flips the direction; another column starts ascending.
// Columns count from 1 and sort keys from 0, so column 3 sorts by key 2.
void frmFaturamento::lvwEmpenho_ColumnClick(int column) {
  const int key = column - 1;
  // Must run before sort_column_ is overwritten, as it compares the new key with the previous one.
  sort_descending_ = key == sort_column_ ? !sort_descending_ : false;
  sort_column_ = key;
  lvwEmpenho.SetSortKey(key);
  lvwEmpenho.SetSortOrder(sort_descending_ ? ui::lvwDescending : ui::lvwAscending);
  lvwEmpenho.SetSorted(true);
}

void frmFaturamento::cmdLiberar_Click() {
  ui::ListItem* item = lvwEmpenho.SelectedItem();
  if (item == nullptr) return;
  // Releasing writes the order as invoicing does: the same right on the workbench.
  if (!may_run("Liberar")) return;
  // Copied out of the row first: Carregar_Pedidos removes that row from the list, after which item
  // must not be used.
  const std::string key = item->SubItems(8);
  if (!Cls_Sell_Order().Liberate_Sell_Order(key)) return;
  Carregar_Pedidos(key);
  RefreshGrid_Faturamento("", "", "");
  // The grid has to be refreshed before this, since the released order is looked up among its
  // rows.
  Posicionar_Linha(rptFaturamento, key, kColPkey);
  tabPedidos.SetTab(1);
  Atualizar_Comandos();
}

void frmFaturamento::cmdDetalhes_Click() {
  ui::ListItem* item = lvwEmpenho.SelectedItem();
  if (item == nullptr) return;
  sales::order_release::show_order_read_only(item->SubItems(8));
}

void frmFaturamento::cmdLiberacaoLoteOP_Click() {
  // The dialog is reached through a hook that may be empty; the user then gets a message instead.
  const auto& open = workbench_dialogs().lot_release;
  if (!open) {
    ui::MsgBox(kUnavailable, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  open();
}

// Narrows the second page to the orders just released and ticks them. The entries of orders must
// already be trimmed and in upper case, because only the key from the grid is normalised: " ab12 "
// in the grid matches "AB12" but not "ab12".
void frmFaturamento::Mostrar_Liberacao_Lote(const std::string& tag,
                                            const std::vector<std::string>& orders) {
  tabPedidos.SetTab(1);
  RefreshGrid_Faturamento("", store::released_orders_statement(tag), "");
  Marn_Generic::BusyWork busy("Filtrando pedidos...");
  // Runs from the last record to the first, so that RemoveAt does not shift records still to be
  // visited.
  for (int i = rptFaturamento.Records().Count() - 1; i >= 0; --i) {
    ui::ReportRecord& r = rptFaturamento.Records().Record(i);
    const std::string key = vb::UCase(vb::Trim(r.Item(kColPkey).Value().text_or_empty()));
    const bool released = std::find(orders.begin(), orders.end(), key) != orders.end();
    r.Item(kColMark).SetChecked(released);
    if (!released) rptFaturamento.Records().RemoveAt(i);
  }
  rptFaturamento.Populate();
  Cls_CodeJock totals;
  totals.AddSubtotal(kColTotal, "CURRENCY");
  totals.DoSubtotal(rptFaturamento);
  Atualizar_Comandos();
}

// The analytic release has no action of its own; the button stays hidden.
void frmFaturamento::cmdLiberacaoAvancada_Click() {}

void frmFaturamento::Carregar_Parcelas(const std::string& sVivi_Pkey) {
  lvwParcelas.ClearItems();
  // The reference amount comes from the row chosen in the grid, not from sVivi_Pkey, so that row
  // should be the order being loaded. It is cut to cents, not rounded: 1234.569 gives 1234.56.
  // Without a chosen row it is 0.
  ui::ReportRecord* r = chosen_record(rptFaturamento);
  const double reference = r == nullptr ? 0.0
                                        : vb::round_by_rule(r->Item(kColTotal).Value().to_double(),
                                                            2, vb::RoundingRule::Cut);
  Cls_Sell_Order order;
  const bool recalc = store::recalculates_due_dates(sVivi_Pkey);
  for (const store::Installment& i : store::order_installments(sVivi_Pkey, reference)) {
    ui::ListItem& item = lvwParcelas.AddItem(
        -1, "", vb::Format(db::Value(order.GetDueDate(i.key, recalc)), "dd/mm/yyyy"));
    item.SetSubItems(1, money(i.value, "Standard"));
    item.SetSubItems(2, i.payment_type);
    item.SetSubItems(3, i.receipt);
    // lvwParcelas_DblClick depends on this layout: it takes the installment key from column 4 and
    // the due date from the item's text.
    item.SetSubItems(4, i.key);
  }
}

void frmFaturamento::lvwParcelas_DblClick() {
  if (chosen_record(rptFaturamento) == nullptr || chosen_cell(kColPkey).empty()) return;
  ui::ListItem* item = lvwParcelas.SelectedItem();
  if (item == nullptr) return;
  sales::order_release::edit_installment_due_date(item->SubItems(4), vb::CDate(item->Text()));
  // Loads the installments again so that the list shows the due date as it stands after the
  // dialog.
  Carregar_Parcelas(chosen_cell(kColPkey));
}

// --- release requests ---

void frmFaturamento::Carregar_Solicitacoes() {
  rptSolicitacoes.Records().DeleteAll();
  rptSolicitacoes.Columns().DeleteAll();
  db::Recordset rs = store::open_requests();
  // One entry for each visible column. Both arrays are read only for indexes below kReqOrderKey,
  // which therefore must not go beyond 7 unless they grow with it.
  const int widths[] = {2, 10, 10, 9, 49, 5, 15};
  const int aligns[] = {2, 2, 2, 2, 0, 2, 1};
  for (int i = 0; i < rs.field_count(); ++i) {
    // Columns and record items take the field order of the query, so the kReq constants have to
    // follow its SELECT list. Fields from kReqOrderKey on are hidden but stay in the record for
    // later lookups.
    ui::ReportColumn& c = rptSolicitacoes.Columns().Add(i, rs.Fields(i).Name(), 0, true);
    c.SetVisible(i < kReqOrderKey);
    c.SetEditable(i == kReqMark);
    if (i < kReqOrderKey) {
      c.SetWidth(widths[i] * 12);
      c.SetAlignment(aligns[i]);
    }
  }
  ui::ReportColumn& mark = rptSolicitacoes.Columns().Column(kReqMark);
  mark.SetSortable(false);
  mark.SetGroupable(false);
  mark.SetResizable(false);
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptSolicitacoes.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) record.AddItem(rs.Fields(i).Value());
    record.Item(kReqMark).SetHasCheckbox(true);
    const db::Value total = record.Item(kReqTotal).Value();
    // A request without items has no total: it shows zero.
    record.Item(kReqTotal).SetValue(total.is_null() ? db::Value(vb::Currency()) : total);
    record.Item(kReqTotal).SetCaption(vb::Format(record.Item(kReqTotal).Value(), "Currency"));
  }
  Cls_CodeJock totals;
  totals.AddSubtotal(kReqTotal, "CURRENCY");
  totals.DoSubtotal(rptSolicitacoes);
  rptSolicitacoes.Populate();
  Atualizar_Comandos();
}

void frmFaturamento::rptSolicitacoes_SelectionChanged() {
  ui::ReportRecord* r = chosen_record(rptSolicitacoes);
  if (r == nullptr) return;
  const std::string order = vb::Trim(r->Item(kReqOrderKey).Value().text_or_empty());
  // Comes before the check for an empty order key, so the commands follow the selection even for a
  // request without an order.
  Atualizar_Comandos();
  if (order.empty()) return;
  // The installments and the series shown may belong to an earlier choice, so they are emptied
  // before the memos of this request's order are filled in.
  lvwParcelas.ClearItems();
  panSerie.SetCaption("");
  const store::RowMemo m = store::request_memo(order);
  txtCust_Memo.SetText(m.customer_memo);
  txtPed_NF_Memo.SetText(m.memo);
}

// --- details of the chosen row ---

void frmFaturamento::COMMAND_Detalhes() {
  const bool requests = tabFaturamento_Solicitacao.Tab() == 1;
  const std::string key = chosen_cell(requests ? kReqOrderKey : kColPkey);
  // Applies to both tabs: a request without an order key opens nothing, although its dialog is
  // found by the request id.
  if (key.empty()) return;
  if (requests) {
    const std::string id = chosen_cell(kReqIdHidden);
    if (id.empty()) return;
    sales::order_release::show_release_request(static_cast<long>(vb::Val(id)));
    return;
  }
  // The same key column serves orders and documents, and the kind decides which viewer receives
  // it. Other kinds open nothing.
  const std::string kind = chosen_cell(kColTipo);
  if (kind == "P" || kind == "C" || kind == "S")
    return sales::order_release::show_order_read_only(key);
  if (kind == "N" || kind == "NFE" || kind == "NFSE") viewer::show_outgoing_document(key);
}

}  // namespace invoicing
