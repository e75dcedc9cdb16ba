/*
 * Carries out two workbench commands on a chosen record: changing its series and redefining an
 * order's payment terms. Each command takes a context with the key and optional callbacks, checks
 * whether it may go on, asks through a dialog, and calls a refresh only after a saved change. The
 * payment path reads the order's head, gathers rows from the closing dialog and hands them to
 * redefine_payment_terms, which turns them into installments of a Cls_Sell_Order.
 */
#include "invoicing/screens/workbench/dialogs/workbench_order_commands.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "invoicing/screens/workbench/dialogs/frmFaturamento_AlterSerie.h"
#include "invoicing/workbench/dialogs/series_change_store.h"
#include "platform/vb/interaction.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_records.h"
#include "sales/sell_orders/sell_order_save_context.h"

namespace invoicing::workbench {

namespace {

// Every other kind, such as "P", "C" or "S", is handled as an order by Alterar_Serie.
bool is_document(const std::string& kind) { return kind == "N" || kind == "NFE" || kind == "NFSE"; }

// Exactly one of the two keys is filled by Alterar_Serie; the empty one tells the dialog which
// sort of record it is not dealing with.
bool show_series_dialog(const std::string& vivi_pkey, const std::string& fiou_pkey) {
  frmFaturamento_AlterSerie dialog;  // a fresh one for each change
  dialog.Load();
  dialog.VoqLoad(vivi_pkey, fiou_pkey);
  dialog.ShowModal();
  const bool confirmed = dialog.Confirmado();
  if (dialog.loaded()) dialog.Unload();
  return confirmed;
}

struct OrderHead {
  double total = 0;
  std::string customer, seller;
};

OrderHead order_head(const std::string& vivi_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT vivi_valu, vivi_cust_fkey, vivi_sell_fkey FROM Sell_Order WHERE vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  OrderHead h;
  if (rs.EOF_()) return h;
  // An order that is not found keeps a total of 0 and empty keys, which callers treat like an
  // order without a total. Rounding to cents turns 99.996 into 100.00.
  h.total = vb::round_half_away(sales::number_of(rs.Fields("vivi_valu").Value()), 2);
  h.customer = core::trimmed(rs, "vivi_cust_fkey");
  h.seller = core::trimmed(rs, "vivi_sell_fkey");
  return h;
}

}  // namespace

void Alterar_Serie(const SeriesContext& ctx) {
  if (ctx.key.empty() || (ctx.page != 0 && ctx.page != 1)) return;
  const bool document = ctx.page == 0 && is_document(ctx.kind);
  // Only a document in status "2" may change its series. Orders and requests skip this test.
  if (document && document_status(ctx.key) != "2") {
    vb::MsgBox(kSeriesLocked, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return;
  }
  const std::string order = document ? "" : ctx.key;
  const std::string fiou = document ? ctx.key : "";
  const bool saved =
      ctx.series_dialog ? ctx.series_dialog(order, fiou) : show_series_dialog(order, fiou);
  if (!saved) return;
  if (ctx.page == 1) {
    if (ctx.reload_requests) ctx.reload_requests();
  } else if (document) {
    // The group is looked up after the save. A document in a group is refreshed by its group with
    // an empty key, and one without a group by its own key.
    const std::string group = group_of_document(ctx.key);
    if (ctx.refresh_grid) ctx.refresh_grid(group.empty() ? ctx.key : "", group);
  } else if (ctx.selection_changed) {
    ctx.selection_changed();
  }
}

bool redefine_payment_terms(const std::string& vivi_pkey, const std::vector<PaymentRow>& cash,
                            const std::vector<PaymentRow>& term) {
  // This early return also protects the division below, where total is the divisor.
  const double total = order_head(vivi_pkey).total;
  if (total == 0) return false;
  Cls_Sell_Order order;
  order.Pkey = vivi_pkey;
  int sequ = 0;
  const vb::DateTime now = Marn_Generic::GetServerDate();
  auto add = [&](const PaymentRow& row, int days, const vb::DateTime& due,
                 std::shared_ptr<Cls_CashDesk_Payment> detail) {
    auto account = std::make_shared<Cls_Sell_Account>();
    account->Days = days;
    // With a total of 200, a row of 50 becomes 25 percent.
    account->Perc = row.value / total * 100;
    account->Perc_Acres = 0;
    // Numbering runs on across both lists: two cash rows take 1 and 2, and the first term row
    // takes 3.
    account->Sequ = ++sequ;
    account->ToDate = due;
    // The key is cut before it is trimmed, so a cell reading "01 - X" gives "01 " and then "01".
    account->Tipo_Paym = vb::Trim(row.payment_type.substr(0, 3));
    order.AddAccount(account, std::move(detail));
  };
  // All cash rows share one server date and zero days, whatever their own fields hold.
  for (const PaymentRow& row : cash) add(row, 0, now, row.detail);
  for (const PaymentRow& row : term) add(row, row.days, row.due, nullptr);
  return order.Alterar_Condicao_Pagamento();
}

void Redefinir_Pagamento(const PaymentTermsContext& ctx) {
  if (ctx.order_key.empty()) return;
  if (!ctx.closing_dialog) {
    vb::MsgBox(kClosingNotAvailable, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return;
  }
  const OrderHead head = order_head(ctx.order_key);
  ClosingRequest request{ctx.order_key, head.customer, head.seller, head.total,
                         Cls_Sell_Order().Pegar_Valor_Retencao_Fonte(ctx.order_key)};
  std::vector<PaymentRow> cash, term;
  if (!ctx.closing_dialog(request, cash, term)) return;
  if (vb::MsgBox(kConfirmPaymentChange, vb::vbYesNo | vb::vbQuestion, core::kAppTitle) != vb::vbYes)
    return;
  if (head.total == 0) {
    vb::MsgBox(kOrderWithoutTotal, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return;
  }
  bool changed = false;
  {
    // The busy notice lasts for this block only, so it is gone before the installments are
    // reloaded. After an exception changed stays false and no reload follows.
    Marn_Generic::BusyWork busy("Salvando...");
    try {
      changed = redefine_payment_terms(ctx.order_key, cash, term);
    } catch (const std::exception&) {
      Marn_Generic::HandleError(true, false, "frmFaturamento.cmdRedefinirPagto_Click()");
    }
  }
  if (changed && ctx.reload_installments) ctx.reload_installments(ctx.order_key);
}

}  // namespace invoicing::workbench
