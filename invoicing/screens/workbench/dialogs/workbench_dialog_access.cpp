/*
 * Connects the invoicing workbench form to the commands and dialogs that act on its chosen rows.
 * install_workbench_dialogs fills the entries of workbench_dialogs(), which lead back to the
 * form's own methods or open a dialog directly. The builders cancel, series and payment read the
 * chosen keys at once and wrap the form's refreshes in callbacks, so a context is a snapshot of
 * the selection with live access to the form. It must not outlive that form and has to be built
 * again once the selection changes.
 */
#include "invoicing/screens/workbench/dialogs/workbench_dialog_access.h"

#include "core/screens/forms/form_instances.h"
#include "finance/dialogs/receipt_entries.h"
#include "invoicing/screens/workbench/dialogs/after_invoicing_steps.h"
#include "invoicing/screens/workbench/dialogs/frmCredit_Discount.h"
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Cartao.h"
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Cliente.h"
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Consolidacao_Solicitacoes.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/ui/report_row.h"
#include "platform/vb/strings.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento.h"

namespace invoicing {

std::string WorkbenchDialogAccess::chosen_cell(ui::ReportControl& rpt, int column) {
  if (rpt.SelectedRows().Count() == 0) return {};
  // A group row has no record, so the pointer is tested before use. The column is checked against
  // the upper end only: a record of five items takes columns 0 to 4, and callers must not pass a
  // negative one.
  const ui::ReportRecord* record = rpt.SelectedRows().Row(0).Record();
  if (!record || column >= record->ItemCount()) return {};
  return vb::Trim(record->Item(column).Value().text_or_empty());
}

workbench::CancelContext WorkbenchDialogAccess::cancel(frmFaturamento& f) {
  workbench::CancelContext c;
  c.invoice_key = chosen_cell(f.rptFaturamento, kColPkey);
  c.request_id = chosen_cell(f.rptSolicitacoes, kReqIdHidden);
  c.uninfe = f.bTransmissor_UniNFE;
  c.task_dialog = &f.tskDialog;
  // The callbacks hold the form by reference and act on whatever it shows when they run, while the
  // two keys above stay as they were read.
  c.remove_selected_row = [&f] { f.remove_selected_row(); };
  c.load_orders = [&f](const std::string& order) { f.Carregar_Pedidos(order); };
  c.show_orders_page = [&f] { f.tabPedidos.SetTab(0); };
  c.reload_requests = [&f] {
    f.Carregar_Solicitacoes();
    f.Atualizar_Comandos();
  };
  c.refresh_invoices = [&f] { f.RefreshGrid_Faturamento("", "", ""); };
  c.nfe_cancellation_dialog = workbench::open_nfe_cancellation_dialog;
  c.credit_dialog = [&f](const std::string& fiou_pkey) {
    frmCredit_Discount dialog;  // a fresh one for each document
    dialog.Load();
    dialog.VoqLoad(fiou_pkey);
    dialog.ShowModal();
    // The result is read while the dialog is still loaded, and the grid is refreshed only after
    // the dialog has been unloaded.
    const bool applied = dialog.Sucess();
    if (dialog.loaded()) dialog.Unload();
    // The grid shows the document's new total at once.
    if (applied) f.RefreshGrid_Faturamento("", "", "");
  };
  return c;
}

workbench::SeriesContext WorkbenchDialogAccess::series(frmFaturamento& f) {
  workbench::SeriesContext c;
  // Each page has its own grid and key column. Any page other than 0 and 1 leaves the key empty,
  // which makes Alterar_Serie return at once. The kind is filled on page 0 only, because that
  // command looks at it only there.
  c.page = f.tabFaturamento_Solicitacao.Tab();
  if (c.page == 0) {
    c.key = chosen_cell(f.rptFaturamento, kColPkey);
    c.kind = chosen_cell(f.rptFaturamento, kColTipo);
  } else if (c.page == 1) {
    c.key = chosen_cell(f.rptSolicitacoes, kReqOrderKey);
  }
  c.refresh_grid = [&f](const std::string& fiou_pkey, const std::string& group) {
    f.RefreshGrid_Faturamento(fiou_pkey, "", group);
  };
  c.selection_changed = [&f] { f.rptFaturamento_SelectionChanged(); };
  c.reload_requests = [&f] { f.Carregar_Solicitacoes(); };
  return c;
}

namespace {

// The counter sale's closing dialog on a released order's installments, the customer, the
// seller and the telephone locked and the condition left as the user's own; the rows left in
// its grids when it closed by "Fechar Venda".
bool order_closing_dialog(const workbench::ClosingRequest& request,
                          std::vector<workbench::PaymentRow>& cash,
                          std::vector<workbench::PaymentRow>& term) {
  using sales::counter_sale::frmPedVenda_Balcao_Fechamento;
  frmPedVenda_Balcao_Fechamento d;
  d.Load();
  d.Total_Retido_Fonte = request.withheld;
  d.Total = request.total;
  d.SetSeller_Free(true);
  d.SetCust_Pkey(request.cust_pkey);
  d.perDET_Customer.SetEnabled(false);
  d.SetSell_Pkey(request.sell_pkey);
  d.cboDET_Vendedor.SetEnabled(false);
  // The first condition is preselected only when the list has entries; an empty list is left
  // alone.
  if (d.cboDET_Condicao_Pagamento.ListCount() > 0) d.cboDET_Condicao_Pagamento.SetListIndex(0);
  d.txtTelefone.SetEnabled(false);
  d.VoqLoad(request.vivi_pkey);
  d.ShowModal();
  const bool saved = d.Sucess();
  if (saved) {
    // Rows are copied out before the dialog is unloaded, and a cancelled dialog leaves both
    // vectors untouched. Cash lines bring no days or due date, so redefine_payment_terms dates
    // them itself; term lines bring no detail.
    for (const sales::counter_sale::CashPayment& line : d.cash_lines())
      cash.push_back({.value = line.valor.to_double(),
                      .payment_type = line.payment_type,
                      .detail = line.detail});
    for (const sales::counter_sale::Parcela& p : d.Prazo())
      term.push_back({.value = p.amount.to_double(),
                      .payment_type = p.payment_type,
                      .days = p.days,
                      .due = p.due});
  }
  if (d.loaded()) d.Unload();
  return saved;
}

}  // namespace

workbench::PaymentTermsContext WorkbenchDialogAccess::payment(frmFaturamento& f) {
  workbench::PaymentTermsContext c;
  const int page = f.tabFaturamento_Solicitacao.Tab();
  if (page == 0) c.order_key = chosen_cell(f.rptFaturamento, kColPkey);
  if (page == 1) c.order_key = chosen_cell(f.rptSolicitacoes, kReqOrderKey);
  c.reload_installments = [&f](const std::string& order) { f.Carregar_Parcelas(order); };
  c.closing_dialog = &order_closing_dialog;
  return c;
}

void install_workbench_dialogs() {
  WorkbenchDialogs& d = workbench_dialogs();
  d.Credito = [](frmFaturamento& f) { f.COMMAND_Credito(); };
  d.Cancelar_Liberacao = [](frmFaturamento& f) { f.COMMAND_Cancelar_Liberacao(); };
  d.Cancelar_Liberacao_Solicitacao = [](frmFaturamento& f) {
    f.COMMAND_Cancelar_Liberacao_Solicitacao();
  };
  d.Cancelar_NF = [](frmFaturamento& f, const std::string& fiou_pkey, bool confirm) {
    // The command gets a copy of its own, so nothing it does to the key can reach the caller's
    // constant string.
    std::string key = fiou_pkey;
    f.COMMAND_Cancelar_NF(key, confirm);
  };
  d.Cancelar_NFe_Manual = [](frmFaturamento& f) { f.COMMAND_Cancelar_NFe_Manual(); };
  d.Serie = [](frmFaturamento& f) { f.cmdSerie_Click(); };
  d.RedefinirPagto = [](frmFaturamento& f) { f.cmdRedefinirPagto_Click(); };
  d.choose_recipient = [](frmFaturamento&) -> std::optional<std::string> {
    frmFaturamento_Cliente dialog;  // a fresh one, empty, for each question
    dialog.ShowModal();
    std::optional<std::string> chosen;
    // Closing without confirming gives no value, whereas confirming a blank code gives an empty
    // string, so a caller can tell the two apart.
    if (dialog.Sucess()) chosen = vb::Trim(dialog.perSacado.Code());
    if (dialog.loaded()) dialog.Unload();
    return chosen;
  };
  d.consolidate_requests = [](frmFaturamento&, const std::vector<std::string>& requests,
                              const std::string& fiou_pkey) {
    frmFaturamento_Consolidacao_Solicitacoes dialog;
    dialog.Load();
    dialog.VoqLoad(requests, fiou_pkey);
    dialog.ShowModal();
    if (dialog.loaded()) dialog.Unload();
  };
  d.after_invoicing = [](frmFaturamento& f, const std::string& fiou_pkey) {
    // The cash control flag is read when the document is invoiced, not when this entry is
    // installed, so it follows what Form_Load found.
    return workbench::finish_invoiced_document(f.bControle_Caixa, fiou_pkey);
  };
  // The card identification of a receipt in the portfolio (its brand and authorisation).
  finance::dialogs::card_entry() =
      [](const finance::dialogs::CardRequest& r) -> std::optional<finance::dialogs::CardData> {
    // Unlike the local dialogs above, this form is an instance held by Forms(). Unloading it first
    // keeps the entries of an earlier receipt out of the new one.
    Forms().unload<frmFaturamento_Cartao>();
    frmFaturamento_Cartao& d = Forms().get<frmFaturamento_Cartao>();
    d.Load();
    d.panTipo_Pagamento.SetCaption(r.payment_type);
    d.panValor.SetCaption(sales::counter_sale::currency(r.value));
    d.ShowModal();
    std::optional<finance::dialogs::CardData> out;
    if (d.Sucess()) {
      finance::dialogs::CardData c;
      // Only an entry after the first counts as a chosen administrator; index 0 and no selection
      // both leave the field at its default.
      if (d.cboAdministradora.ListIndex() > 0)
        c.administrator = card_entry_key(d.cboAdministradora.Text(), 50);
      c.authorisation = vb::Trim(d.txtAutorizacao.Text());
      out = c;
    }
    // The answers are already copied into out, because d must not be used after this unload.
    Forms().unload<frmFaturamento_Cartao>();
    return out;
  };
}

}  // namespace invoicing
